// Runtime errors as the original language raises them: a number, a description and a source.
// Raise() fills the global Err object and throws Vb_Error; handlers read Err() or the exception.
#pragma once
#include <exception>
#include <string>

namespace vb {

class Vb_Error : public std::exception {
public:
    Vb_Error(long number, std::wstring description, std::wstring source);
    long Number;
    std::wstring Description;
    std::wstring Source;
    const char* what() const noexcept override;

private:
    std::string what_;
};

// The Err object: the last error raised (or trapped through Set_Err_From_Current).
struct Err_Obj {
    long Number = 0;
    std::wstring Description;
    std::wstring Source;
    void Clear();
};
Err_Obj& Err();

// Raises error `number`; an empty description takes the runtime's standard text for the number.
[[noreturn]] void Raise(long number, const std::wstring& description = {}, const std::wstring& source = {});

// The runtime's standard description of an error number ("Subscript out of range" for 9 ...).
std::wstring Err_Text(long number);

// Call inside a catch block: copies the error in flight into Err(). A C++ exception that is not a
// Vb_Error becomes error 51 ("Internal error") with its what() text; bad_alloc becomes 7.
void Set_Err_From_Current();

// Runs a step "with errors ignored" (On Error Resume Next for one step): any error is caught,
// left in Err() for a caller that wants to look, and the call returns its number (0 when none).
template <class F>
long On_Error_Resume(F&& step) noexcept {
    try {
        step();
        return 0;
    } catch (...) {
        Set_Err_From_Current();
        return Err().Number;
    }
}

// Standard error numbers the Parts rely on.
enum : long {
    vbErrInvalidCall = 5,
    vbErrOverflow = 6,
    vbErrOutOfMemory = 7,
    vbErrSubscript = 9,
    vbErrTypeMismatch = 13,
    vbErrInternal = 51,
    vbErrBadFileName = 52,
    vbErrFileNotFound = 53,
    vbErrFileExists = 58,
    vbErrPastEnd = 62,
    vbErrPermission = 70,
    vbErrPathNotFound = 76,
    vbErrObjectMissing = 91,
    vbErrNoMember = 438,
    vbErrKeyExists = 457,
    vbErrRegExpSyntax = 5017,
    vbErrUserMessage = 9999,
};

}  // namespace vb
