// IIsResolved: a component whose reaction to the last change may still be running (a piece sliding to
// its new cell, an animation playing out). The grid waits until every registered one says it is done;
// anything else that animates may answer it as well.
#pragma once

namespace ff
{
class IIsResolved
{
  public:
    virtual ~IIsResolved() = default;
    virtual bool IsResolved() = 0;
};
} // namespace ff
