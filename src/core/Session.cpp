#include "core/Session.h"

namespace Session {

Values& values()
{
    static Values current;
    return current;
}

void reset()
{
    values() = Values{};
}

} // namespace Session
