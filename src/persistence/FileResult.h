// The outcome of a file operation: a value on success, else the failure's message for the caller to
// report (the callers log it behind their own prefix, such as "SaveState: "). Nothing here throws.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ff
{
template <typename T> class FileResult
{
  public:
    static FileResult Success(T a_Value = T{})
    {
        FileResult result;
        result.m_Value.emplace(std::move(a_Value));
        return result;
    }
    static FileResult Failure(std::string a_Message)
    {
        FileResult result;
        result.m_Error = std::move(a_Message);
        return result;
    }

    bool Ok() const { return m_Value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value of a successful result; asking a failed one is a programming error.
    T& Value()
    {
        assert(m_Value && "FileResult::Value on a failed result");
        return *m_Value;
    }
    const T& Value() const
    {
        assert(m_Value && "FileResult::Value on a failed result");
        return *m_Value;
    }

    const std::string& Error() const { return m_Error; } // empty on success

  private:
    FileResult() = default;

    std::optional<T> m_Value;
    std::string m_Error;
};

// A result that carries no value: success or a message.
using FileStatus = FileResult<std::monostate>;
} // namespace ff
