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

// Written on standard error without blocking past the run's give-up time:
// it may be the terminal that stopped reading.
void write_on_standard_error(std::string_view text)
{
    const output_end errors = writable_without_blocking(STDERR_FILENO);
    write_fully(errors.descriptor, text, errors.style);
    if (errors.owned) ::close(errors.descriptor);
}

// The failure, then the lines the output lost that had to be seen.
void report_failure(std::string name, std::string_view untold)
{
    if (name.empty()) name = "(STANDARD OUTPUT)";
    const std::array<value, 3> values{"===> COULD NOT WRITE THE CONSOLE OUTPUT", name, "===> CONTINUING WITHOUT IT"};
    std::string text;
    for (const std::string& line : lay_out("(1x,a,1x,a,1x,a)", values)) text += line + "\n";
    write_on_standard_error(text += untold);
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

    // The descriptor was given the null device for a standard output the
    // program was started without: the first write fails as on an output
    // that is gone.
    void closed() { closed_ = true; }

    // Lines put on the stream that must be seen: kept until a write takes
    // them, and told on standard error if the output is lost first.
    void tell_if_lost(std::string_view lines)
    {
        if (failed_) {
            write_on_standard_error(lines);
        } else {
            untold_ += lines;
        }
    }

protected:
    // A write takes all that was put on the stream before it: the console
    // gathers its lines and hands them over in order.
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        if (failed_) return 0;
        if (!closed_ &&
            write_fully(end_.descriptor, std::string_view(text, static_cast<std::size_t>(size)), end_.style)) {
            untold_.clear();
            return size;
        }
        failed_ = true;
        report_failure(closed_ ? "(STANDARD OUTPUT CLOSED)" : name_of_descriptor(descriptor_), untold_);
        untold_.clear();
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
    bool closed_ = false;
    std::string untold_;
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

void standard_output_closed() { standard_output_buffer().closed(); }

void tell_if_standard_output_lost(std::string_view lines) { standard_output_buffer().tell_if_lost(lines); }

}  // namespace textio
