#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A forwarding in front of an X server of the test's own that treats each
// connection as the test asks: forwarded, never answered (its handshake
// stalls), dropped as soon as the server has answered its handshake, or
// forwarded until the test holds its requests, which from then on stay
// unread in its socket while the server's events still reach it. It
// listens where a local X server would, on a unix socket of the abstract
// namespace (so no file is made) under a display number that is free, and
// forwards to the server's unix socket; DISPLAY names it (:N) while it lives.
// A client's socket to it is a local one, as to most servers: a few hundred
// small requests that nobody reads fill it. Its thread is stopped and
// joined, and every connection closed, when it goes.
class x_tunnel {
public:
    enum class treatment { forward, stall, drop_after_handshake, requests_held_later };

    // The connections take the treatments in the order they come; those
    // after the last are forwarded. server_display is ":number".
    x_tunnel(const std::string& server_display, std::vector<treatment> treatments);
    ~x_tunnel();
    x_tunnel(const x_tunnel&) = delete;
    x_tunnel& operator=(const x_tunnel&) = delete;

    // Empty when the tunnel could not start.
    const std::string& display_name() const { return display_; }
    const std::string& failure() const { return failure_; }
    // How many connections have come.
    int accepted() const { return accepted_.load(); }
    // From now on the requests of the connections treated
    // requests_held_later are no longer read.
    void hold_requests() { holding_.store(true); }
    // Whether the last connection treated requests_held_later has read all
    // that the server sent it so far: nothing of it waits in the tunnel or
    // unread in the client's socket. False when there is no such
    // connection, or it is closed.
    bool held_connection_read_all() const;

private:
    void run();

    std::string server_socket_;
    std::vector<treatment> treatments_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::atomic<int> accepted_{0};
    std::atomic<bool> holding_{false};
    // The descriptors of the last connection treated requests_held_later,
    // -1 when it is closed: the tunnel's end towards its client and towards
    // the server. Closed only under the lock.
    mutable std::mutex held_lock_;
    int held_client_ = -1;
    int held_server_ = -1;
    // Set while bytes read from the server are not yet written to the client.
    std::atomic<bool> in_transit_{false};
    std::thread thread_;
    std::string display_;
    std::string failure_;
    std::string previous_display_;
    bool had_display_ = false;
};
