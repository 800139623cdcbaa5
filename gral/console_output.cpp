#include "gral/console_output.h"

#include <unistd.h>

#include <streambuf>
#include <string_view>

#include "gral/descriptor_io.h"

namespace textio {
namespace {

// Unbuffered: the console gathers its lines itself and hands them over in
// large pieces. A piece that cannot be written whole (a reader gone, a write
// given up after an interrupt) is reported short, which marks the stream bad.
class descriptor_output : public std::streambuf {
public:
    explicit descriptor_output(int descriptor) : descriptor_(descriptor), style_(style_of(descriptor)) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        const bool written = write_fully(descriptor_, std::string_view(text, static_cast<std::size_t>(size)), style_);
        return written ? size : 0;
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

private:
    int descriptor_;
    write_style style_;
};

descriptor_output& standard_output_buffer()
{
    static descriptor_output buffer(STDOUT_FILENO);
    return buffer;
}

}  // namespace

std::ostream& standard_output()
{
    static std::ostream out(&standard_output_buffer());
    return out;
}

bool is_standard_output(const std::ostream& out) { return out.rdbuf() == &standard_output_buffer(); }

}  // namespace textio
