/*
 * Joins the names on a field path with dots for decode reports, skipping unnamed levels.
 */
#include "net/WireWalks.h"

#include <cstring>

namespace cc::wire {

void FieldPath::format(char* out, size_t size) const {
    if (size == 0) return;
    out[0] = 0;
    size_t used = 0;
    const int depth = depth_ < kDepth ? depth_ : kDepth;
    for (int i = 0; i <= depth; ++i) {
        const char* name = names_[i];
        if (!name) continue;
        const size_t n = std::strlen(name);
        const size_t dot = used > 0 ? 1 : 0;
        // A name that does not fit whole ends the path: size 14 holds "rounds" but not
        // "rounds.actions", which needs 15.
        if (used + dot + n + 1 > size) break;
        if (dot) out[used++] = '.';
        std::memcpy(out + used, name, n);
        used += n;
        out[used] = 0;
    }
    if (used == 0 && size > 1) {
        std::strncpy(out, "payload", size - 1);
        out[size - 1] = 0;
    }
}

}  // namespace cc::wire
