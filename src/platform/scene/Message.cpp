/*
 * Turns a message argument's variant index into a word.
 */
#include "platform/scene/Message.h"

namespace ff
{
const char* MessageArgKindName(const MessageArg& a_Arg)
{
    // Keep MessageArg's order: index 5, glm::ivec2, gives "cell".
    static const char* const names[] = {"nothing", "bool", "int",    "float",
                                        "text",    "cell", "vector", "object"};
    return names[a_Arg.index()];
}
} // namespace ff
