#include "gral/console_input.h"

#include <unistd.h>

#include <cstring>
#include <streambuf>

#include "gral/descriptor_io.h"

namespace textio {
namespace {

// A read buffer over one descriptor, which may have been left non-blocking
// by whoever started the program: a read waits until there is input.
class descriptor_input : public std::streambuf {
public:
    explicit descriptor_input(int descriptor) : descriptor_(descriptor) { setg(buffer_, buffer_, buffer_); }

    bool holds_complete_line() const
    {
        return gptr() != egptr() && std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr())) != nullptr;
    }

protected:
    int_type underflow() override
    {
        if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
        // An interrupt ends the input here; the console then tells it from
        // the end of the input by the interrupt's flag.
        const ssize_t count = read_waiting(descriptor_, buffer_, sizeof buffer_, read_style::wait_first);
        if (count <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    int descriptor_;
    char buffer_[std::size_t{1} << 16];
};

descriptor_input& standard_input_buffer()
{
    static descriptor_input buffer(STDIN_FILENO);
    return buffer;
}

}  // namespace

std::istream& standard_input()
{
    static std::istream in(&standard_input_buffer());
    return in;
}

bool is_standard_input(const std::istream& in) { return in.rdbuf() == &standard_input_buffer(); }

bool holds_complete_line(std::istream& in)
{
    const auto* buffer = dynamic_cast<const descriptor_input*>(in.rdbuf());
    return buffer != nullptr && buffer->holds_complete_line();
}

}  // namespace textio
