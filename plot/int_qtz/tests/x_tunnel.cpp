#include "plot/int_qtz/tests/x_tunnel.h"

#include <fcntl.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

int connect_unix(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// One client's connection and what the tunnel does with it.
struct forwarding {
    int client = -1;
    int server = -1;  // -1 for a stalled connection
    x_tunnel::treatment treatment = x_tunnel::treatment::forward;
    bool announced = false;     // whether the client's first bytes came
    bool little_endian = true;  // the byte order they announced
    std::string handshake;      // the server's answer, held until it is whole
    // For a connection whose requests are held later: the tunnel's own record
    // of its descriptors, cleared under its lock as they close.
    std::mutex* held_lock = nullptr;
    int* held_client = nullptr;
    int* held_server = nullptr;

    void close_both()
    {
        std::unique_lock<std::mutex> lock;
        if (held_lock != nullptr) {
            lock = std::unique_lock<std::mutex>(*held_lock);
            if (*held_client == client) *held_client = -1;
            if (*held_server == server) *held_server = -1;
        }
        for (int* fd : {&client, &server}) {
            if (*fd >= 0) {
                shutdown(*fd, SHUT_RDWR);
                close(*fd);
            }
            *fd = -1;
        }
    }

    // The length of the server's answer to the handshake, 0 until its
    // header is in: 8 bytes, then as many 4-byte units as bytes 6 and 7 say.
    std::size_t handshake_size() const
    {
        if (handshake.size() < 8) return 0;
        const auto byte = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(handshake[i]));
        };
        const std::size_t units = little_endian ? byte(6) | (byte(7) << 8) : (byte(6) << 8) | byte(7);
        return 8 + 4 * units;
    }
};

}  // namespace

x_tunnel::x_tunnel(const std::string& server_display, std::vector<treatment> treatments)
    : treatments_(std::move(treatments))
{
    if (server_display.size() < 2 || server_display[0] != ':') {
        failure_ = "no server to forward to";
        return;
    }
    server_socket_ = "/tmp/.X11-unix/X" + server_display.substr(1);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The first display number whose name in the abstract namespace is
    // free, so that no file is made.
    for (int number = 1000; listener_ >= 0 && number < 2000 && display_.empty(); ++number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            display_ = ":" + std::to_string(number);
        }
    }
    if (display_.empty() || listen(listener_, 8) != 0 || pipe2(stop_, O_CLOEXEC) != 0) {
        display_.clear();
        failure_ = "the tunnel cannot listen";
        return;
    }
    if (const char* previous = std::getenv("DISPLAY")) {
        had_display_ = true;
        previous_display_ = previous;
    }
    setenv("DISPLAY", display_.c_str(), 1);
    thread_ = std::thread([this] { run(); });
}

x_tunnel::~x_tunnel()
{
    if (thread_.joinable()) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t ignored = write(stop_[1], &stop, 1);
        thread_.join();
        if (had_display_) {
            setenv("DISPLAY", previous_display_.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    for (int fd : {listener_, stop_[0], stop_[1]}) {
        if (fd >= 0) close(fd);
    }
}

bool x_tunnel::held_connection_read_all() const
{
    const std::lock_guard<std::mutex> lock(held_lock_);
    if (held_client_ < 0 || held_server_ < 0) return false;
    // Looked at in the order the bytes go, so that none passes unseen from
    // one place to the next: unread from the server, in the tunnel, unread
    // by the client.
    int from_server = 0;
    if (ioctl(held_server_, FIONREAD, &from_server) != 0 || from_server != 0) return false;
    if (in_transit_.load()) return false;
    int to_client = 0;
    return ioctl(held_client_, SIOCOUTQ, &to_client) == 0 && to_client == 0;
}

void x_tunnel::run()
{
    std::vector<forwarding> links;
    char buffer[65536];
    for (;;) {
        // The stop request, new connections, and both ends of every link
        // whose data is forwarded.
        std::vector<pollfd> watched = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        std::vector<std::pair<std::size_t, bool>> owners;  // the link, and whether the fd is its client
        const bool holding = holding_.load();
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].treatment == treatment::stall || links[i].client < 0) continue;
            if (!holding || links[i].treatment != treatment::requests_held_later) {
                watched.push_back({links[i].client, POLLIN, 0});
                owners.emplace_back(i, true);
            }
            watched.push_back({links[i].server, POLLIN, 0});
            owners.emplace_back(i, false);
        }
        if (poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents != 0) break;
        if ((watched[1].revents & POLLIN) != 0) {
            forwarding added;
            added.client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (added.client >= 0) {
                const auto index = static_cast<std::size_t>(accepted_.fetch_add(1));
                if (index < treatments_.size()) added.treatment = treatments_[index];
                if (added.treatment != treatment::stall) {
                    added.server = connect_unix(server_socket_);
                    if (added.server < 0) added.close_both();
                }
                if (added.treatment == treatment::requests_held_later && added.server >= 0) {
                    const std::lock_guard<std::mutex> lock(held_lock_);
                    held_client_ = added.client;
                    held_server_ = added.server;
                    added.held_lock = &held_lock_;
                    added.held_client = &held_client_;
                    added.held_server = &held_server_;
                }
                links.push_back(std::move(added));
            }
        }
        for (std::size_t w = 2; w < watched.size(); ++w) {
            if (watched[w].revents == 0) continue;
            forwarding& l = links[owners[w - 2].first];
            if (l.client < 0) continue;
            const bool from_client = owners[w - 2].second;
            // What the server sent is in the tunnel from this read until it
            // is written to the client.
            if (!from_client) in_transit_.store(true);
            const ssize_t got = read(watched[w].fd, buffer, sizeof(buffer));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                l.close_both();
                continue;
            }
            const auto size = static_cast<std::size_t>(got);
            if (from_client) {
                if (!l.announced) l.little_endian = buffer[0] == 'l';
                l.announced = true;
                if (!write_all(l.server, buffer, size)) l.close_both();
            } else if (l.treatment == treatment::drop_after_handshake) {
                // The server's answer goes to the client whole, and nothing
                // after it.
                l.handshake.append(buffer, size);
                const std::size_t whole = l.handshake_size();
                if (whole != 0 && l.handshake.size() >= whole) {
                    write_all(l.client, l.handshake.data(), whole);
                    l.close_both();
                }
            } else if (!write_all(l.client, buffer, size)) {
                l.close_both();
            }
        }
        in_transit_.store(false);
    }
    for (forwarding& l : links) l.close_both();
}
