// The rows of the options dialog: for every control of its sixteen pages, the settings field it shows
// (by its byte offset in SysInfA, or in SysInfB), the field's type, the kind of control and how the
// control maps the value. One table builds the controls, fills them, stores them and prints a page.
#pragma once
#include <array>
#include <span>
#include <string>

namespace Opt_Tbl {

inline constexpr int Pag_Cnt = 16;

enum class Knd : unsigned char {
    Chk,    // check box: Byte 0 or 1
    WinBC,  // "Windows標準": ticked when the field is the system button-face colour; not stored
    Opt,    // option group: the button whose code is the field
    Clr,    // colour swatch: a label's background colour, Long
    Txt,    // text box: String*n
    Num,    // number box with its up-down control
    Scr,    // scroll bar, positions 1 to 10
    Fnt,    // font row of page 3: name String*12 and size Single
};
enum class Typ : unsigned char { Byte, Long, Single, Str };
enum class Way : unsigned char { Txt_Upd, Upd, Txt };  // how the filling reaches a number box

// Text flags.
inline constexpr int Txt_Raw = 1;  // shown untrimmed, stored as its first character (a blank when empty)
inline constexpr int Txt_Nul = 2;  // NUL characters shown as blanks
inline constexpr int Txt_Sta = 4;  // filled only when the dialog opens (the phrase folder)

struct Row {
    int Page = 0;
    const wchar_t* Ctl = L"";  // control name (of the array for a member)
    int Idx = -1;              // control-array index, -1 for a single control
    Knd Kind = Knd::Chk;
    int Ofs = 0;  // byte offset in its record
    Typ Type = Typ::Byte;
    const wchar_t* Cap = L"";              // own caption; option buttons "|"-joined; scroll bar: its label
    const wchar_t* Line = L"";             // the row's label(s) beside it, TAB between two; "" none
    const wchar_t* Head = L"";             // heading label(s) above the row, TAB between two
    bool In_B = false;                     // a field of SysInfB
    int Len = 0;                           // String*n: n
    int Flg = 0;                           // text flags
    std::array<int, 4> Codes{0, 1, 2, 3};  // option group: the code of button i
    std::array<int, 4> Place{0, 1, 2, 3};  // option group: the place of button i from the left
    const wchar_t* Upd = L"";              // number box: its up-down control
    long Min = 0, Max = 0, Stp = 1;
    Way Fill = Way::Txt_Upd;
    const wchar_t* Msg = L"";      // number box: its name in messages
    int Chk_Ord = 0;               // its place in the apply check
    const wchar_t* Rng = L"";      // number box: the range label; scroll bar: its ends "小|大"
    int Scale = 1;                 // scroll bar: the field is the position times this
    int Ofs2 = 0;                  // font row: the size field
    const wchar_t* Rng_Lbl = L"";  // number box: the range label's name, "" a generated one
};

// Every row, page by page in the order of the page from top to bottom.
std::span<const Row> Rows();
// The designer caption of page k's frame: " <title>/<k> ".
const wchar_t* Pag_Cap(int page);
// The record offset of a row's field in the settings image (SysInfB lies at 4096).
int Img_Ofs(const Row& r);
// The byte size of the field a row names (for a font row: the name field).
int Fld_Len(const Row& r);
// The control a row names: "FCk_WinDs(1)".
std::wstring Ctl_Nam(const Row& r);

}  // namespace Opt_Tbl
