#include "gral/console_output.h"

#include <unistd.h>

#include <array>
#include <streambuf>
#include <string>
#include <string_view>

#include "gral/descriptor_io.h"
#include "gral/layout.h"

namespace textio {
namespace {

// Told on standard error, itself written without blocking: it may be the
// terminal that stopped reading.
void report_failure(int descriptor)
{
    std::string name = name_of_descriptor(descriptor);
    if (name.empty()) name = "(STANDARD OUTPUT)";
    const std::array<value, 3> values{"===> COULD NOT WRITE THE CONSOLE OUTPUT", name, "===> CONTINUING WITHOUT IT"};
    std::string text;
    for (const std::string& line : lay_out("(1x,a,1x,a,1x,a)", values)) text += line + "\n";
    const output_end errors = writable_without_blocking(STDERR_FILENO);
    write_fully(errors.descriptor, text, errors.style);
    if (errors.owned) ::close(errors.descriptor);
}

// Unbuffered: the console gathers its lines itself. A piece that cannot be
// written whole is reported short, which marks the stream bad, and no piece
// is written after it: a transcript cut is better than one with holes.
class descriptor_output : public std::streambuf {
public:
    explicit descriptor_output(int descriptor) : descriptor_(descriptor), end_(writable_without_blocking(descriptor))
    {
    }

    bool failed() const { return failed_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        if (failed_) return 0;
        if (write_fully(end_.descriptor, std::string_view(text, static_cast<std::size_t>(size)), end_.style)) {
            return size;
        }
        failed_ = true;
        report_failure(descriptor_);
        return 0;
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

private:
    int descriptor_;
    output_end end_;
    bool failed_ = false;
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

bool standard_output_failed() { return standard_output_buffer().failed(); }

}  // namespace textio
