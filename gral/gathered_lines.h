#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace textio {

// Lines gathered and flushed in large pieces: a line then costs a copy, not
// a system call. The owner says when the gathered lines must be flushed
// (before a wait, a read, a closing); a full gathering is flushed by itself.
// They are flushed to a callable taking a string_view.
class gathered_lines {
public:
    constexpr gathered_lines() = default;
    gathered_lines(const gathered_lines&) = delete;
    gathered_lines& operator=(const gathered_lines&) = delete;

    template <class Sink>
    void put(std::string_view text, Sink&& sink)
    {
        if (text.size() > kGathered - gathered_ || !lines_) return put_after_flush(text, sink);
        std::memcpy(lines_.get() + gathered_, text.data(), text.size());
        gathered_ += text.size();
    }

    template <class Sink>
    void flush(Sink&& sink)
    {
        if (gathered_ == 0) return;
        const std::size_t size = gathered_;
        gathered_ = 0;
        sink(std::string_view(lines_.get(), size));
    }

    // Forgets what is gathered (a file that takes no more lines).
    void drop() { gathered_ = 0; }

    // Room for a line of size characters at the end of what is gathered,
    // with slack characters beyond it that may be written over; null when
    // the line is too long to be gathered.
    template <class Sink>
    char* room(std::size_t size, std::size_t slack, Sink&& sink)
    {
        if (size + slack > kGathered - gathered_ || !lines_) {
            if (size + slack >= kGathered) return nullptr;
            flush(sink);
            if (!lines_) lines_ = std::make_unique<char[]>(kGathered);
        }
        char* p = lines_.get() + gathered_;
        gathered_ += size;
        return p;
    }

private:
    static constexpr std::size_t kGathered = std::size_t{1} << 16;

    template <class Sink>
    [[gnu::noinline]] void put_after_flush(std::string_view text, Sink& sink)
    {
        if (text.size() > kGathered - gathered_) {
            flush(sink);
            if (text.size() >= kGathered) return sink(text);
        }
        if (!lines_) lines_ = std::make_unique<char[]>(kGathered);
        std::memcpy(lines_.get() + gathered_, text.data(), text.size());
        gathered_ += text.size();
    }

    std::unique_ptr<char[]> lines_;
    std::size_t gathered_ = 0;
};

}  // namespace textio
