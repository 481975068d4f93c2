/*
 * Repeats write on the unsent tail until it is empty or an error ends it.
 */
#include "platform/write_all.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace zu {

bool writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The result of poll goes unread, since the retried write reports any error.
            struct pollfd p = {fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            // A write that returns 0 also gives up here, so it cannot loop forever.
            return false;
        }
    }
    return true;
}

}  // namespace zu
