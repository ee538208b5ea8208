// Shared text, look-up and file services.
#include "core/Mod_Service.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Service {

namespace {

// Report files: state per kind (0 not open, 1 open, 9 off until "#End") and the open files. A reset
// assigns a fresh state, which closes the files.
constexpr long kLog_Off = 9;
struct State {
    std::array<long, 8> MSv_LogSta{};
    std::array<vb::Out_File, 8> MSv_LogFil;
};
// The references below bind to this object's members, so a reset has to assign into it and not
// replace it.
State g;
std::array<long, 8>& MSv_LogSta = g.MSv_LogSta;
std::array<vb::Out_File, 8>& MSv_LogFil = g.MSv_LogFil;

// The title serves twice: Srv_Put_Log builds the file name from it and writes it in the heading.
const wchar_t* Log_Ttl(long kind) {
    switch (kind) {
    case 0: return L"実行統計レポート";
    case 1: return L"解析エラーレポート";
    default: return L"";
    }
}

// Closes every open report file (errors ignored) and puts every kind back to "not open".
void Cls_Log_Fil() {
    for (size_t k = 0; k < MSv_LogSta.size(); ++k) {
        // Only state 1 has an open file to close; the object and the state are renewed even when
        // Close fails, so the next text for that kind opens its file again.
        if (MSv_LogSta[k] == 1) vb::On_Error_Resume([&] { MSv_LogFil[k].Close(); });
        MSv_LogFil[k] = vb::Out_File();
        MSv_LogSta[k] = 0;
    }
}

void Put_Lin(vb::Out_File& f, std::wstring_view line) {
    f.Write(vb::To_Cp932(std::wstring(line) + vb::vbCrLf));
}

double Num_Of(const vb::Variant& v) {
    if (auto d = std::get_if<vb::Date_V>(&v.Raw())) return d->Value;
    return v.Dbl();
}
bool Is_Num(const vb::Variant& v) {
    return v.Is_Number() || v.Is_Empty() || std::holds_alternative<vb::Date_V>(v.Raw());
}
// Compares by value only when both sides are numeric; one text operand makes it a binary text
// comparison, in which "10" sorts before "9". A NaN is neither less nor greater, so it comes out
// as equal.
int Cmp_Val(const vb::Variant& a, const vb::Variant& b) {
    if (Is_Num(a) && Is_Num(b)) {
        double x = Num_Of(a), y = Num_Of(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return vb::StrComp(a.Str(), b.Str(), vb::vbBinaryCompare);
}

}  // namespace

void Rst_Svc_Sta() { g = State{}; }

namespace {
vb::State_Reset Reg_Svc_Sta(L"Mod_Service", &Rst_Svc_Sta);
}

// ---- Record strings ---------------------------------------------------------------------------

void Srv_Sep_Txt(std::wstring_view record, std::vector<std::wstring>& fields) try {
    std::vector<std::wstring> parts = vb::Split(record, vb::vbTab);
    // The caller's vector sets the limit and is not resized: "a TAB b TAB c" into two elements
    // stores a and b and drops c.
    size_t n = std::min(parts.size(), fields.size());
    for (size_t i = 0; i < n; ++i) fields[i] = std::move(parts[i]);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Sep_Txt");
}

std::wstring Srv_Str_Txt(const std::vector<vb::Variant>& fields) try {
    std::wstring out;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The separator depends on the position and not on the content, so an empty value keeps
        // its place: a, "", b gives a TAB TAB b.
        if (i) out += L'\t';
        out += fields[i].Str();
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Str_Txt");
}

// The casts of p_ rely on kind_ matching the variable's real type, which the constructors and
// Date() set together. The target holds only a pointer, so the variable must outlive it.
void Sep_Tgt::Assign(std::wstring_view field) const {
    switch (kind_) {
    case Str:
        *static_cast<std::wstring*>(p_) = std::wstring(field);
        break;
    case Bool:
        // The words are tried first, in either case with blanks trimmed; other text must convert
        // to a number, where any nonzero value is true: "-1" gives true, "0" false.
        if (vb::Eq_Txt(vb::Trim(field), L"True"))
            *static_cast<bool*>(p_) = true;
        else if (vb::Eq_Txt(vb::Trim(field), L"False"))
            *static_cast<bool*>(p_) = false;
        else
            *static_cast<bool*>(p_) = vb::CDbl(field) != 0.0;
        break;
    case Byte: {
        int v = vb::CInt(field);
        // Checked before the cast, which would otherwise wrap 256 to 0 without an error.
        if (v < 0 || v > 255) vb::Raise(vb::vbErrOverflow);
        *static_cast<uint8_t*>(p_) = static_cast<uint8_t>(v);
        break;
    }
    case Int:
        *static_cast<short*>(p_) = static_cast<short>(vb::CInt(field));
        break;
    case Lng:
        *static_cast<long*>(p_) = vb::CLng(field);
        break;
    case Sng: {
        double v = vb::CDbl(field);
        // A double beyond the range of float has no defined conversion, so it is refused before
        // the cast.
        if (std::fabs(v) > FLT_MAX) vb::Raise(vb::vbErrOverflow);
        *static_cast<float*>(p_) = static_cast<float>(v);
        break;
    }
    case Dbl:
        *static_cast<double*>(p_) = vb::CDbl(field);
        break;
    case Dat: {
        vb::Date_T d = 0;
        // Text that does not parse as a date is taken as a serial day number; if that fails too,
        // the conversion error goes to the caller.
        if (!vb::Parse_Date(field, d)) d = vb::CDbl(field);
        *static_cast<vb::Date_T*>(p_) = d;
        break;
    }
    }
}

void Sep_Tgt::Clear() const {
    switch (kind_) {
    case Str: static_cast<std::wstring*>(p_)->clear(); break;
    case Bool: *static_cast<bool*>(p_) = false; break;
    case Byte: *static_cast<uint8_t*>(p_) = 0; break;
    case Int: *static_cast<short*>(p_) = 0; break;
    case Lng: *static_cast<long*>(p_) = 0; break;
    case Sng: *static_cast<float*>(p_) = 0; break;
    case Dbl: *static_cast<double*>(p_) = 0; break;
    case Dat: *static_cast<vb::Date_T*>(p_) = vb::DateSerial(2000, 1, 1); break;
    }
}

std::wstring Srv_Bad_Lin_Txt(long count, long first, const std::wstring& why) {
    return L"（" + std::to_wstring(count) + L"行：最初は" + std::to_wstring(first) + L"行目 " + why + L"）";
}

void Srv_Sep_TSp(std::wstring_view text, std::wstring_view sep, std::initializer_list<Sep_Tgt> targets) try {
    std::vector<std::wstring> parts = vb::Split(text, sep);
    size_t i = 0;
    // Targets are filled in order, so when a conversion raises, the earlier ones already hold new
    // values and the later ones keep their old. "Module1" split at "." for two targets sets the
    // first and clears the second.
    for (const Sep_Tgt& t : targets) {
        if (i < parts.size())
            t.Assign(parts[i]);
        else
            t.Clear();
        ++i;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Sep_TSp");
}

void Srv_Set_Txt(std::wstring& buffer, std::wstring_view text, long& pos, long grow) try {
    // Empty text returns before the check of the growth step, leaving buffer and position as they
    // were.
    if (text.empty()) return;
    if (grow < 1) vb::Raise(vb::vbErrInvalidCall);
    long n = static_cast<long>(text.size());
    long end = pos + n - 1;
    long len = static_cast<long>(buffer.size());
    // The buffer must end up longer than the last written position, so equality grows it too. With
    // length 10, position 8, five characters and a step of 4, end is 12, steps is 2 / 4 + 1 = 1,
    // the length becomes 14 and the position moves to 13.
    if (len <= end) {
        long steps = (end - len) / grow + 1;
        buffer.append(static_cast<size_t>(steps * grow), L' ');
    }
    vb::Mid_Set(buffer, pos, text);
    pos += n;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Set_Txt");
}

// ---- Look-ups and values ----------------------------------------------------------------------

bool Srv_Chk_Fdr(std::wstring_view path) try {
    return !path.empty() && vb::Fso::FolderExists(path);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Chk_Fdr");
}

bool Eq(const vb::Variant& value, std::initializer_list<vb::Variant> list) try {
    // Ix counts from 1, so 0 can only mean that nothing matched.
    return Ix(value, list) != 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Eq");
}

long Ix(const vb::Variant& value, std::initializer_list<vb::Variant> list) try {
    long i = 1;
    for (const vb::Variant& v : list) {
        if (value.Equals(v)) return i;
        ++i;
    }
    return 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Ix");
}

bool Rn(const vb::Variant& value, const vb::Variant& lower, const vb::Variant& upper) try {
    // Both bounds are inclusive, and each is compared on its own: a numeric bound and a text bound
    // can use different rules for the same value.
    return Cmp_Val(lower, value) <= 0 && Cmp_Val(value, upper) <= 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Rn");
}

// ---- Files ------------------------------------------------------------------------------------

bool Srv_RAl_TFl(std::wstring_view path, std::wstring& text) try {
    // Cleared first, so a failed read leaves the caller with empty text and not with the previous
    // contents.
    text.clear();
    text = vb::Read_Ansi(path);
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_RAl_TFl");
}

bool Srv_WAl_TFl(std::wstring_view path, std::wstring_view text) try {
    vb::Write_Ansi(path, text);
    // True is the only result returned; a failed write leaves through the catch block.
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_WAl_TFl");
}

void Opn_Rel_Fil(std::wstring_view path) try {
    if (vb::Fso::FileExists(path)) {
        // The path goes to the shell quoted, as one argument: its blanks cannot split it.
        win32::WshShell::Run(L"\"" + std::wstring(path) + L"\"", 1);
        return;
    }
    Srv_Dsp_Msg(L"障害レポートは作成されていません。    ", 4, 0, 0, nullptr);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Opn_Rel_Fil");
}

void Srv_Put_Log(std::wstring_view text, long kind) try {
    // Handled before the kind is checked, because it closes the files of every kind whatever
    // number is passed.
    if (text == L"#End") {
        Cls_Log_Fil();
        return;
    }
    // Must come before the casts below: a negative kind would turn into a huge index.
    if (kind < 0 || kind >= static_cast<long>(MSv_LogSta.size())) vb::Raise(vb::vbErrSubscript);
    long& sta = MSv_LogSta[static_cast<size_t>(kind)];
    vb::Out_File& fil = MSv_LogFil[static_cast<size_t>(kind)];
    if (sta == kLog_Off) return;
    // The flag is looked at only while the file is not open. Once switched off, the kind stays off
    // until "#End" or a reset, even if the flag is raised later.
    if (kind == 0 && !Mod_Main::MMn_MsrFlg) {
        sta = kLog_Off;
        return;
    }
    if (sta == 1) {
        Put_Lin(fil, text);
        return;
    }
    std::wstring title = Log_Ttl(kind);
    std::wstring path = Mod_Main::MMn_DatFdr + L"\\" + title + L".txt";
    // A report that cannot be created must not stop the analysis: the error is cleared, and the
    // off state spares every later line another attempt to open the file.
    if (vb::On_Error_Resume([&] { fil = vb::Out_File(path, false); }) != 0) {
        vb::Err().Clear();
        sta = kLog_Off;
        return;
    }
    // Set before the heading is written, so that if one of those writes raises, the file still
    // counts as open and Cls_Log_Fil closes it.
    sta = 1;
    const std::wstring rule = vb::String(77, L'-');
    Put_Lin(fil, rule);
    const Mod_Main::Upr_Lnk& lnk = Mod_Main::MMn_UprLnk;
    // The linked functions may be unset, and calling an empty one would throw; the heading then
    // shows an empty name.
    Put_Lin(fil, (lnk.Set_Pro_Nam ? lnk.Set_Pro_Nam() : std::wstring()) + L"- " + title);
    Put_Lin(fil, L"   プロジェクト名：" + (lnk.Get_Anl_Prj ? lnk.Get_Anl_Prj() : std::wstring()));
    Put_Lin(fil, rule);
    Put_Lin(fil, text);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Put_Log");
}

void Srv_Put_Trc(std::wstring_view text) {
    if (!Mod_Main::MMn_TrcFlg) return;
    // The trace must never disturb what it traces: any error is cleared and ends the call.
    vb::On_Error_Resume([&] {
        std::wstring windir = vb::Environ(L"windir");
        // Cuts after the first backslash to get the drive root: for "C:\Windows" InStr gives 3,
        // Left gives "C:\", and the path is "C:\Log\Trcfile.TXT".
        std::wstring path = vb::Left(windir, vb::InStr(windir, L"\\")) + L"Log\\Trcfile.TXT";
        // The clock is read once for both parts of the stamp, so a call at midnight cannot pair
        // the old date with the new time.
        vb::Date_T now = vb::Now();
        std::wstring line = vb::Format_Date(now, L"YYMMDD-") + vb::Format_Date(now, L"HHNNSS ") +
                            vb::Replace(text, L"~~", vb::vbCrLf) + vb::vbCrLf;
        vb::Append_Bytes(path, vb::To_Cp932(line));
    });
    vb::Err().Clear();
}

}  // namespace Mod_Service
