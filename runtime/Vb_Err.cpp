#include "runtime/Vb_Err.h"

#include <new>

#include "runtime/Code_Page.h"
#include "runtime/Vb_State.h"

namespace vb {
namespace {

struct Err_State {
    Err_Obj err;
};
Err_State g_errs;
Err_Obj& g_err = g_errs.err;

void Rst_Err() { g_errs = Err_State{}; }
State_Reset reg_err(L"Vb_Err", &Rst_Err);

struct Err_Desc {
    long number;
    const wchar_t* text;
};

// The runtime's standard texts, sorted by number.
constexpr Err_Desc k_err_desc[] = {
    {3, L"Return without GoSub"},
    {5, L"Invalid procedure call or argument"},
    {6, L"Overflow"},
    {7, L"Out of memory"},
    {9, L"Subscript out of range"},
    {10, L"This array is fixed or temporarily locked"},
    {11, L"Division by zero"},
    {13, L"Type mismatch"},
    {14, L"Out of string space"},
    {16, L"Expression too complex"},
    {17, L"Can't perform requested operation"},
    {18, L"User interrupt occurred"},
    {20, L"Resume without error"},
    {28, L"Out of stack space"},
    {35, L"Sub or Function not defined"},
    {47, L"Too many DLL application clients"},
    {48, L"Error in loading DLL"},
    {49, L"Bad DLL calling convention"},
    {51, L"Internal error"},
    {52, L"Bad file name or number"},
    {53, L"File not found"},
    {54, L"Bad file mode"},
    {55, L"File already open"},
    {57, L"Device I/O error"},
    {58, L"File already exists"},
    {59, L"Bad record length"},
    {61, L"Disk full"},
    {62, L"Input past end of file"},
    {63, L"Bad record number"},
    {67, L"Too many files"},
    {68, L"Device unavailable"},
    {70, L"Permission denied"},
    {71, L"Disk not ready"},
    {74, L"Can't rename with different drive"},
    {75, L"Path/File access error"},
    {76, L"Path not found"},
    {91, L"Object variable or With block variable not set"},
    {92, L"For loop not initialized"},
    {93, L"Invalid pattern string"},
    {94, L"Invalid use of Null"},
    {424, L"Object required"},
    {429, L"ActiveX component can't create object"},
    {430, L"Class does not support Automation or does not support expected interface"},
    {438, L"Object doesn't support this property or method"},
    {440, L"Automation error"},
    {445, L"Object doesn't support this action"},
    {448, L"Named argument not found"},
    {449, L"Argument not optional"},
    {450, L"Wrong number of arguments or invalid property assignment"},
    {451, L"Property let procedure not defined and property get procedure did not return an object"},
    {457, L"This key is already associated with an element of this collection"},
    {458, L"Variable uses an Automation type not supported in Visual Basic"},
    {5017, L"Syntax error in regular expression"},
    {5018, L"Unexpected quantifier"},
    {5019, L"Expected ']' in regular expression"},
    {5020, L"Expected ')' in regular expression"},
    {5021, L"Invalid range in character set"},
};

}  // namespace

Vb_Error::Vb_Error(long number, std::wstring description, std::wstring source)
    : Number(number), Description(std::move(description)), Source(std::move(source)) {
    what_ = "Error " + std::to_string(Number) + ": " + To_Utf8(Description);
}

const char* Vb_Error::what() const noexcept {
    return what_.c_str();
}

void Err_Obj::Clear() {
    Number = 0;
    Description.clear();
    Source.clear();
}

Err_Obj& Err() {
    return g_err;
}

std::wstring Err_Text(long number) {
    if (number == 0) return {};
    for (const auto& d : k_err_desc) {
        if (d.number == number) return d.text;
    }
    return L"Application-defined or object-defined error";
}

void Raise(long number, const std::wstring& description, const std::wstring& source) {
    if (number == 0) number = vbErrInvalidCall;  // raising "no error" is itself an invalid call
    Vb_Error e(number, description.empty() ? Err_Text(number) : description, source);
    g_err.Number = e.Number;
    g_err.Description = e.Description;
    g_err.Source = e.Source;
    throw e;
}

void Set_Err_From_Current() {
    auto ex = std::current_exception();
    if (!ex) return;
    try {
        std::rethrow_exception(ex);
    } catch (const Vb_Error& e) {
        g_err.Number = e.Number;
        g_err.Description = e.Description;
        g_err.Source = e.Source;
    } catch (const std::bad_alloc&) {
        g_err.Number = vbErrOutOfMemory;
        g_err.Description = Err_Text(vbErrOutOfMemory);
        g_err.Source.clear();
    } catch (const std::exception& e) {
        g_err.Number = vbErrInternal;
        g_err.Description = From_Utf8(e.what());
        if (g_err.Description.empty()) g_err.Description = Err_Text(vbErrInternal);
        g_err.Source.clear();
    } catch (...) {
        g_err.Number = vbErrInternal;
        g_err.Description = Err_Text(vbErrInternal);
        g_err.Source.clear();
    }
}

}  // namespace vb
