#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Base of the engine's exception kinds: a message plus the stack text captured where it was thrown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message);
    const std::string& Message() const { return message_; }
    const std::string& StackTrace() const { return stackTrace_; }
    virtual std::string TypeName() const { return "Exception"; }

private:
    std::string message_;
    std::string stackTrace_;
};

#define ENGINE_EXCEPTION_KIND(Name, Base)                                                                              \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        std::string TypeName() const override { return #Name; }                                                        \
    };

/// An empty or destroyed object reference was used.
ENGINE_EXCEPTION_KIND(MissingReferenceException, Exception)
ENGINE_EXCEPTION_KIND(NullReferenceException, Exception)
ENGINE_EXCEPTION_KIND(InvalidCastException, Exception)
ENGINE_EXCEPTION_KIND(FormatException, Exception)
ENGINE_EXCEPTION_KIND(OverflowException, Exception)
ENGINE_EXCEPTION_KIND(ArgumentException, Exception)
ENGINE_EXCEPTION_KIND(ArgumentOutOfRangeException, ArgumentException)
ENGINE_EXCEPTION_KIND(ArgumentNullException, ArgumentException)
ENGINE_EXCEPTION_KIND(KeyNotFoundException, Exception)
ENGINE_EXCEPTION_KIND(InvalidOperationException, Exception)
ENGINE_EXCEPTION_KIND(IOException, Exception)
ENGINE_EXCEPTION_KIND(SerializationException, Exception)

#undef ENGINE_EXCEPTION_KIND

/// Stack text of the calling thread, one frame a line.
std::string CaptureStackText(int skipFrames = 1);

} // namespace engine
