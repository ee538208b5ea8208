// The per-project file: load, save and the shared-folder mirror.
#include "analysis/Mod_SysInf_Upd.h"

#include <charconv>
#include <cstdint>
#include <cwchar>

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"

namespace Mod_SysInf {

namespace {

// The per-project file's state at its load-time values; a reset assigns a fresh one.
struct Upd_State {
    std::wstring MSI_UpdFP, MSI_UpdPrj, MSI_UpdHFl, MSI_LodStm;
    bool MSI_UpdFlg = false, MSI_HisFlg = false;
    bool MSI_PrtLod = false;  // the last load skipped lines: the next save keeps the original file
    size_t MSI_HisSum = 0;    // fingerprint of the histories as loaded
    bool MSI_ComChk = false;  // the shared folder was looked up
    std::wstring MSI_ComFdr;  // the shared folder; empty when there is none
};
Upd_State g;

}  // namespace

std::wstring& MSI_UpdFP = g.MSI_UpdFP;
std::wstring& MSI_UpdPrj = g.MSI_UpdPrj;
std::wstring& MSI_UpdHFl = g.MSI_UpdHFl;
std::wstring& MSI_LodStm = g.MSI_LodStm;
bool& MSI_UpdFlg = g.MSI_UpdFlg;
bool& MSI_HisFlg = g.MSI_HisFlg;
bool& MSI_PrtLod = g.MSI_PrtLod;

namespace {

constexpr size_t npos = std::wstring::npos;
constexpr long Wrd_Cap = 777;  // search-word entries written per list
constexpr long His_Cap = 77;   // chart and outline entries written

size_t& MSI_HisSum = g.MSI_HisSum;
bool& MSI_ComChk = g.MSI_ComChk;
std::wstring& MSI_ComFdr = g.MSI_ComFdr;

void Rst_Upd_Sta() { g = Upd_State{}; }
vb::State_Reset reg_(L"Mod_SysInf_Upd", &Rst_Upd_Sta);

void Trc(const std::wstring& text) {
    if (Mod_Main::MMn_TrcFlg) Mod_Service::Srv_Put_Trc(text);
}

// A check value over lines of the file, written in hexadecimal: each module block's "#End" line
// carries its block's, the "#Eof" line the marks'. FNV-1a over the characters (each line's end
// included) two at a time, 64 bits a step, in two lanes (characters 4k and 4k+1 into the first, 4k+2
// and 4k+3 into the second), so that two multiplications run side by side; a text added in pieces
// gives what it gives whole. The lanes are folded into one at the end.
struct Lin_Sum {
    static constexpr uint64_t Prime = 1099511628211ull;
    uint64_t l[2] = {14695981039346656037ull, 14695981039346656037ull ^ 1};
    uint64_t w = 0;  // the first character of a pair, while its second is to come
    size_t n = 0;    // characters added
    void Add(std::wstring_view s) {
        const wchar_t* p = s.data();
        const wchar_t* const e = p + s.size();
        for (; p != e && (n & 3) != 0; ++p) Put(static_cast<uint32_t>(*p));
        for (; e - p >= 4; p += 4, n += 4) {
            l[0] = (l[0] ^ (Chr(p[0]) | Chr(p[1]) << 32)) * Prime;
            l[1] = (l[1] ^ (Chr(p[2]) | Chr(p[3]) << 32)) * Prime;
        }
        for (; p != e; ++p) Put(static_cast<uint32_t>(*p));
    }
    void End_Line() { Add(L"\n"); }
    std::wstring Hex() const {
        uint64_t h = (l[0] ^ l[1]) * Prime;
        h = (h ^ w) * Prime;
        h = (h ^ n) * Prime;
        wchar_t buf[17];
        for (int i = 0; i < 16; ++i) buf[i] = L"0123456789abcdef"[(h >> (60 - 4 * i)) & 0xF];
        buf[16] = 0;
        return buf;
    }

private:
    static uint64_t Chr(wchar_t c) { return static_cast<uint32_t>(c); }
    void Put(uint32_t c) {
        w |= static_cast<uint64_t>(c) << (32 * (n & 1));
        if (n & 1) {
            uint64_t& h = l[(n >> 1) & 1];
            h = (h ^ w) * Prime;
            w = 0;
        }
        ++n;
    }
};

// An analysis line's payload keeps its line breaks escaped (a control caption may hold one): DLE and
// "r" for CR, DLE and "n" for LF, two DLEs for a DLE.
constexpr wchar_t Esc = L'\x10';

void Unescape(std::wstring& s) {
    size_t to = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        wchar_t c = s[i];
        if (c == Esc && i + 1 < s.size()) {
            const wchar_t n = s[++i];
            c = n == L'r' ? L'\r' : n == L'n' ? L'\n' : n;
        }
        s[to++] = c;
    }
    s.resize(to);
}

// Every history list, in the order the file holds them.
template <class F>
void For_His(F&& f) {
    f(L'M', Mod_Main::Mdl_Upd_Col);
    f(L'P', Mod_Main::Prc_Upd_Col);
    f(L'S', Mod_Main::Prc_His_Col);
    f(L'E', Mod_Main::ExpCol);
    for (auto& c : Mod_Main::Src_Wrd_His) f(L'T', c);
    f(L'H', Mod_Main::Crt_His_Col);
    f(L'V', Mod_Main::Ctl_His_Col);
}

// A fingerprint of the histories, so that a change that did not set the dirty flag is still saved.
size_t His_Sum() {
    std::hash<std::wstring_view> h;
    size_t sum = h(Mod_Main::MMn_ExpCmd) * 31 + h(Mod_Main::MMn_DifFdr);
    For_His([&](wchar_t tag, const vb::Collection<std::wstring>& c) {
        sum = sum * 131 + static_cast<size_t>(tag) + static_cast<size_t>(c.Count());
        for (const std::wstring& s : c) sum = sum * 1000003 + h(s);
    });
    return sum;
}

void Clr_His() {
    For_His([](wchar_t, vb::Collection<std::wstring>& c) { c.Clear(); });
}

bool Is_Net(const std::wstring& path) { return path.compare(0, 2, L"\\\\") == 0; }

std::wstring Wrk_Pth(const std::wstring& path) {
    return Is_Net(path) ? Mod_Main::MMn_DatFdr + L"\\" + Mod_Ref::MRf_PrjNam + L".PMH" : path;
}

// The file name of the active project; empty when it cannot be read (a workbook never saved).
std::wstring Act_Fil_Nam() {
    std::wstring name;
    vb::On_Error_Resume([&] { name = Mod_Main::MMn_VBE->ActiveVBProject()->FileName(); });
    return name;
}

// "YYYYMMDD HHMMSS" of a file's last change; empty when there is no such file.
std::wstring Fil_Stm(const std::wstring& path) {
    if (!vb::Fso::FileExists(path)) return {};
    return vb::Format_Date(vb::Fso::DateLastModified(path), L"YYYYMMDD HHMMSS");
}

// Whether the active project has the procedure "module.procedure" (properties with their suffix).
bool Prc_Exs(const std::wstring& text) {
    const size_t dot = text.find(L'.');
    if (dot == npos || !Mod_Main::MMn_VBE) return false;
    std::wstring module = text.substr(0, dot), proc = text.substr(dot + 1);
    vbe::vbext_ProcKind kinds[] = {vbe::vbext_pk_Proc, vbe::vbext_pk_Get, vbe::vbext_pk_Let, vbe::vbext_pk_Set};
    for (auto [sfx, k] : {std::pair{L"(Get)", vbe::vbext_pk_Get}, std::pair{L"(Let)", vbe::vbext_pk_Let},
                          std::pair{L"(Set)", vbe::vbext_pk_Set}}) {
        if (proc.size() > 5 && proc.compare(proc.size() - 5, 5, sfx) == 0) {
            proc.resize(proc.size() - 5);
            kinds[0] = k;
        }
    }
    bool found = false;
    vb::On_Error_Resume([&] {
        auto comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Find(module);
        if (!comp) return;
        auto cm = comp->CodeModule();
        for (auto k : kinds)
            if (vb::On_Error_Resume([&] { cm->ProcBodyLine(proc, k); }) == 0) {
                found = true;
                return;
            }
    });
    return found;
}

// ---- Reading --------------------------------------------------------------------------------------

// The reader of one file: lines it cannot take are counted and the first is named in the message.
class Upd_Rdr {
public:
    void Read(std::wstring_view text);
    // The file's bytes, each line decoded on its own (CR and LF are never part of a CP932
    // character, so the lines are those of the decoded text).
    void Read_Cp932(std::string_view bytes);
    long Bad_Cnt() const { return bad_; }
    bool Dropped() const { return drp_; }  // a line of the analysis (a module's block) was left out
    std::wstring Bad_Txt() const { return Mod_Service::Srv_Bad_Lin_Txt(bad_, bad_lin_, bad_why_); }

private:
    template <class C, class F>
    void Each_Line(std::basic_string_view<C> text, F&& take);
    void Line(std::wstring_view line);
    void His(std::wstring_view line);
    void Anl(std::wstring_view tag, std::wstring_view payload);
    void End_Blk(std::wstring_view sum);
    void Finish();
    void Bad(const wchar_t* why) {
        if (open_ && prj_) blk_bad_ = true;  // in a framed file the block it stands in is not taken
        if (prj_) drp_ = true;              // and what the analysis left out is not known
        if (bad_++ == 0) {
            bad_lin_ = lin_;
            bad_why_ = why;
        }
    }
    bool Add_Key(vb::Collection<std::wstring>& c, std::wstring_view item, std::wstring_view key) {
        if (key.empty()) return Bad(L"キーがありません"), false;
        if (c.Exists(key)) return Bad(L"キーが重複しています"), false;
        c.Add(std::wstring(item), key);
        return true;
    }

    long lin_ = 0, bad_ = 0, bad_lin_ = 0;
    std::wstring bad_why_;
    bool on_ = false, stop_ = false;
    bool open_ = false;  // a module block is open
    std::wstring blk_nam_, blk_ref_, unesc_;
    bool blk_has_ref_ = false;
    Mod_Ref::Mdl_Ent ent_;
    // The file's frame: the project line ("#Prj", naming this project), the check values of the blocks
    // and of the marks, the last line ("#Eof"). A file written without them (before they were) is
    // read for its histories alone.
    bool prj_ = false, prj_ok_ = false, eof_ = false, eof_ok_ = false, sums_ = false;
    bool blk_bad_ = false;
    bool drp_ = false;  // a line of the analysis was not taken: the marks are made from the texts
    long blk_mll_ = -1, blk_mhl_ = -1;
    Lin_Sum blk_sum_, rif_sum_;
};

void Upd_Rdr::Read(std::wstring_view text) {
    Each_Line(text, [&](std::wstring_view line) { Line(line); });
}

void Upd_Rdr::Read_Cp932(std::string_view bytes) {
    std::wstring line;
    Each_Line(bytes, [&](std::string_view raw) {
        vb::From_Cp932_Into(line, raw);
        Line(line);
    });
}

// Hands each CR LF line of the text to `take`, showing the progress every tenth of the text.
template <class C, class F>
void Upd_Rdr::Each_Line(std::basic_string_view<C> text, F&& take) {
    const C crlf[] = {C('\r'), C('\n')};
    const size_t total = text.size();
    long tenth = 0;
    size_t pos = 0;
    while (pos < total && !stop_) {
        ++lin_;
        size_t eol = text.find(std::basic_string_view<C>(crlf, 2), pos);
        if (eol == npos) {
            // Every line of the file ends with CR LF: a last line without one was cut short.
            Bad(L"行の途中で終わっています");
            break;
        }
        take(text.substr(pos, eol - pos));
        pos = eol + 2;
        const long now = static_cast<long>(static_cast<double>(pos) * 10 / static_cast<double>(total));
        if (now != tenth) {
            tenth = now;
            Mod_Ref::Dsp_Anl_Res(L"", L"", 0);
        }
    }
    if (open_) Bad(L"モジュールの情報が途中で終わっています");
    open_ = false;
    // A file without its version line (damaged, another version, another encoding) is read as
    // nothing, and kept like any other damaged file.
    if (!on_ && total > 0) {
        lin_ = 1;
        Bad(L"版数の行（Ver7）がありません");
    }
    Finish();
}

// In a file written with its frame, the analysis is believed only where the frame stands whole: for
// this project, to its last line, the marks as written. Otherwise none of it is (every module is
// analysed afresh); the histories read stay. A file written before the frame existed is read as it
// always was: the lines that read.
void Upd_Rdr::Finish() {
    if (stop_ || !on_) return;  // a full check pending reads no analysis
    if (!prj_ && !eof_ && !sums_) return;
    if (!prj_) {
        Bad(L"プロジェクトの行（#Prj）がありません");
    } else if (!prj_ok_) {
        // named at its line
    } else if (!eof_) {
        Bad(L"ファイルが途中で終わっています");
    } else {
        // The marks follow the texts taken: made anew from them when a block was left out or the
        // marks read otherwise than written.
        if (drp_ || !eof_ok_) Mod_Ref::Int::Mak_Mrk_All();
        return;
    }
    Mod_Ref::MRf_MdlTbl.Clear();
    Mod_Ref::Int::Tbl_Chg();
    Mod_Ref::MRf_RefTbl.Clear();
    Mod_Ref::MRf_RIfDic.RemoveAll();
    Mod_Ref::MRf_MemMinLen = 9999;
    Mod_Ref::MRf_MemMaxLen = 0;
}

// Whether fields first..last (0-based, TAB-separated) of a record are numbers the store's readers
// take: empty, or an optional minus and at most nine digits.
bool Num_Fld(std::wstring_view rec, size_t first, size_t last) {
    size_t i = 0, pos = 0;
    while (i <= last) {
        const size_t tab = rec.find(L'\t', pos);
        const std::wstring_view f = rec.substr(pos, tab == npos ? npos : tab - pos);
        if (i >= first) {
            const std::wstring_view d = !f.empty() && f[0] == L'-' ? f.substr(1) : f;
            if ((d.empty() && !f.empty()) || d.size() > 9) return false;
            for (wchar_t c : d)
                if (c < L'0' || c > L'9') return false;
        }
        if (tab == npos) break;
        pos = tab + 1;
        ++i;
    }
    return true;
}

void Upd_Rdr::Line(std::wstring_view line) {
    if (line == L"Ver7") {
        on_ = true;
        return;
    }
    if (!on_ || line.empty()) return;
    if (line[0] == L'#') {
        if (Mod_Ref::MRf_FulChk) {
            stop_ = true;
            return;
        }
        if (eof_) return;  // nothing follows the last line
        const std::wstring_view tag = line.size() >= 4 ? line.substr(1, 3) : std::wstring_view();
        // Every line of a block up to its "#End" counts into the block's check value, and the marks
        // into theirs, as they stand in the file.
        if (tag == L"Mdl") blk_sum_ = {};
        if (tag == L"RIf") {
            rif_sum_.Add(line);
            rif_sum_.End_Line();
        } else if (tag != L"End" && tag != L"Eof" && (open_ || tag == L"Mdl")) {
            blk_sum_.Add(line);
            blk_sum_.End_Line();
        }
        if (line.size() < 4) return Bad(L"解析情報の行が不正です");
        std::wstring_view payload = line.substr(4);
        if (payload.find(Esc) != npos) {
            unesc_.assign(payload);
            Unescape(unesc_);
            payload = unesc_;
        }
        Anl(tag, payload);
        return;
    }
    His(line);
}

void Upd_Rdr::His(std::wstring_view line) {
    const std::wstring_view rest = line.substr(1);
    switch (line[0]) {
        case L'F':
            Mod_Main::MMn_ExpCmd = rest;
            break;  // data only: shown in its dialog before anything runs
        case L'G':
            Mod_Main::MMn_DifFdr = rest;
            break;
        case L'M':
            Add_Key(Mod_Main::Mdl_Upd_Col, rest, line.size() > 18 ? line.substr(18) : std::wstring_view());
            break;
        case L'P':
            Add_Key(Mod_Main::Prc_Upd_Col, rest, line.size() > 18 ? line.substr(18) : std::wstring_view());
            break;
        case L'S': {
            // The key is module "." procedure, as the recorder keys it.
            Add_Key(Mod_Main::Prc_His_Col, rest, line.size() > 6 ? line.substr(6) : std::wstring_view());
            break;
        }
        case L'E':
            Mod_Main::ExpCol.Add(std::wstring(rest));
            break;
        case L'T': {
            const wchar_t d = line.size() > 1 ? line[1] : L'0';
            const int list = d >= L'0' && d <= L'9' ? d - L'0' : 0;
            if (list > 2) return Bad(L"検索語の履歴番号が不正です");
            Mod_Main::Src_Wrd_His[static_cast<size_t>(list)].Add(
                std::wstring(line.size() > 2 ? line.substr(2) : std::wstring_view()));
            break;
        }
        case L'H':
            Add_Key(Mod_Main::Crt_His_Col, rest, rest);
            break;
        case L'V':
            if (Prc_Exs(std::wstring(rest)) && !Mod_Main::Ctl_His_Col.Exists(rest))
                Mod_Main::Ctl_His_Col.Add(std::wstring(rest), rest);
            break;
        default: break;
    }
}

void Upd_Rdr::Anl(std::wstring_view tag, std::wstring_view payload) {
    auto first_fld = [](std::wstring_view rec) { return rec.substr(0, rec.find(L'\t')); };
    if (tag == L"Prj") {
        prj_ = true;
        prj_ok_ = vb::Eq_Txt(payload, Mod_Ref::MRf_PrjNam);
        if (!prj_ok_) Bad(L"別のプロジェクトのファイルです");
        return;
    }
    if (tag == L"Eof") {
        eof_ = true;
        eof_ok_ = payload == rif_sum_.Hex();
        if (!eof_ok_) Bad(L"参照情報の検査値が合いません");
        return;
    }
    if (tag == L"Mdl") {
        if (open_) Bad(L"モジュールの情報が途中で終わっています");
        open_ = true;
        blk_bad_ = false;
        blk_mll_ = blk_mhl_ = -1;
        ent_ = Mod_Ref::Mdl_Ent{};
        Mod_Ref::Set_Mdl_Rec(ent_, std::wstring(payload));
        blk_nam_ = first_fld(payload);
        blk_ref_.clear();
        blk_has_ref_ = false;
        return;
    }
    if (tag == L"MLL" || tag == L"MHL") {
        long v = 0;
        const std::string digits = vb::To_Utf8(payload);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec != std::errc() || p != digits.data() + digits.size() || v < 0 || v > 9999)
            return Bad(L"数値が不正です");
        // Taken with the block that holds it.
        if (open_) (tag == L"MLL" ? blk_mll_ : blk_mhl_) = v;
        else (tag == L"MLL" ? Mod_Ref::MRf_MemMinLen : Mod_Ref::MRf_MemMaxLen) = v;
        return;
    }
    if (tag == L"RIf") {
        if (payload.size() < 2) return Bad(L"参照情報の行が不正です");
        const std::wstring_view key = payload.substr(0, payload.size() - 2);
        if (Mod_Ref::MRf_RIfDic.Exists(key)) return Bad(L"キーが重複しています");
        Mod_Ref::MRf_RIfDic.Add(key, std::wstring(payload));
        return;
    }
    const bool known = tag == L"Mem" || tag == L"InV" || tag == L"Def" || tag == L"Ctl" || tag == L"CCd" ||
                       tag == L"Ref" || tag == L"End";
    if (!known) return;
    if (!open_) return Bad(L"モジュールの外に解析情報があります");
    // Lines, counts and nesting of a member, the line of a definition.
    if ((tag == L"Mem" && !Num_Fld(payload, 6, 11)) || (tag == L"Def" && !Num_Fld(payload, 8, 8)))
        return Bad(L"数値が不正です");
    if (tag == L"Mem") Add_Key(ent_.Mem, payload, first_fld(payload));
    else if (tag == L"InV") ent_.InV.Add(std::wstring(payload));
    else if (tag == L"Def") ent_.Def.Add(std::wstring(payload));
    else if (tag == L"Ctl") Add_Key(ent_.Ctl, payload, first_fld(payload));
    else if (tag == L"CCd") ent_.CCd = payload;
    else if (tag == L"Ref") {
        blk_ref_ = payload;
        blk_has_ref_ = true;
    } else {  // "End"
        End_Blk(payload);
    }
}

// A block closed: taken into the store when it reads whole and, in a file with check values, its
// lines are those written; otherwise its module is analysed afresh.
void Upd_Rdr::End_Blk(std::wstring_view sum) {
    if (!sum.empty()) sums_ = true;
    if (prj_ && sum != blk_sum_.Hex()) Bad(L"モジュールの解析情報の検査値が合いません");
    open_ = false;
    const bool take = !blk_bad_;
    blk_bad_ = false;
    if (!take) {
        drp_ = true;
        ent_ = Mod_Ref::Mdl_Ent{};
        return;
    }
    if (blk_nam_.empty() || Mod_Ref::MRf_MdlTbl.Exists(blk_nam_)) return Bad(L"モジュール名が重複しています");
    if (blk_has_ref_) {
        if (Mod_Ref::MRf_RefTbl.Exists(blk_nam_)) Mod_Ref::MRf_RefTbl.Remove(blk_nam_);
        Mod_Ref::MRf_RefTbl.Add(blk_ref_, blk_nam_);
    }
    if (blk_mll_ >= 0) Mod_Ref::MRf_MemMinLen = blk_mll_;
    if (blk_mhl_ >= 0) Mod_Ref::MRf_MemMaxLen = blk_mhl_;
    Mod_Ref::MRf_MdlTbl.Add(std::move(ent_), blk_nam_);
    Mod_Ref::Int::Tbl_Chg();
    ent_ = Mod_Ref::Mdl_Ent{};
}

// ---- Writing --------------------------------------------------------------------------------------

// Where the file's text goes: the text itself, or straight its CP932 bytes (the file as written,
// without the whole text held twice).
struct Txt_Out {
    std::wstring s;
    void Add(std::wstring_view t) { s += t; }
};
struct Cp932_Out {
    std::string s;
    void Add(std::wstring_view t) { vb::To_Cp932_Append(s, t); }
};

// An analysis line: the tag, the payload with its line breaks escaped, CR LF; counted into `sum`.
template <class Out>
void Put_Anl(Out& out, std::wstring_view tag, std::wstring_view payload, Lin_Sum& sum) {
    out.Add(tag);
    sum.Add(tag);
    size_t from = 0;
    auto put = [&](std::wstring_view t) {
        out.Add(t);
        sum.Add(t);
    };
    for (size_t i = 0; i < payload.size(); ++i) {
        const wchar_t c = payload[i];
        if (c != L'\r' && c != L'\n' && c != Esc) continue;
        put(payload.substr(from, i - from));
        const wchar_t pair[2] = {Esc, c == L'\r' ? L'r' : c == L'\n' ? L'n' : Esc};
        put(std::wstring_view(pair, 2));
        from = i + 1;
    }
    put(payload.substr(from));
    sum.End_Line();
    out.Add(L"\r\n");
}

// One history line of the file: the tag, the payload with any line break replaced by a blank (an item
// never spans two lines), CR LF.
template <class Out>
void Put(Out& out, std::wstring_view tag, std::wstring_view payload) {
    out.Add(tag);
    size_t from = 0;
    const bool breaks = !payload.empty() && (std::wmemchr(payload.data(), L'\r', payload.size()) ||
                                             std::wmemchr(payload.data(), L'\n', payload.size()));
    if (breaks) {
        for (size_t i = 0; i < payload.size(); ++i) {
            const wchar_t c = payload[i];
            if (c != L'\r' && c != L'\n') continue;
            out.Add(payload.substr(from, i - from));
            out.Add(L" ");
            if (c == L'\r' && i + 1 < payload.size() && payload[i + 1] == L'\n') ++i;
            from = i + 1;
        }
    }
    out.Add(payload.substr(from));
    out.Add(L"\r\n");
}

template <class Out>
void Bld_Txt(Out& out) {
    using namespace Mod_Ref;
    size_t size = 64;
    for (const Mod_Ref::Mdl_Ent& e : MRf_MdlTbl)
        size += e.CCd.size() + e.Mdl.size() + 64 + e.Mem.Count() * 80 + e.Def.Count() * 60;
    for (std::wstring_view r : MRf_RefTbl) size += r.size() + 8;
    out.s.reserve(size);

    Put(out, L"", L"Ver7");
    Put(out, L"F", Mod_Main::MMn_ExpCmd);
    Put(out, L"G", Mod_Main::MMn_DifFdr);
    for (auto [tag, col] : {std::pair{L"M", &Mod_Main::Mdl_Upd_Col}, std::pair{L"P", &Mod_Main::Prc_Upd_Col},
                            std::pair{L"S", &Mod_Main::Prc_His_Col}, std::pair{L"E", &Mod_Main::ExpCol}})
        for (const std::wstring& s : *col) Put(out, tag, s);
    Dsp_Anl_Res(L"", L"", 0);
    for (size_t list = 0; list < Mod_Main::Src_Wrd_His.size(); ++list) {
        const std::wstring tag = L"T" + std::to_wstring(list);
        long n = 0;
        for (const std::wstring& s : Mod_Main::Src_Wrd_His[list]) {
            if (++n > Wrd_Cap) break;
            Put(out, tag, s);
        }
    }
    for (auto [tag, col] :
         {std::pair{L"H", &Mod_Main::Crt_His_Col}, std::pair{L"V", &Mod_Main::Ctl_His_Col}}) {
        long n = 0;
        for (const std::wstring& s : *col) {
            if (++n > His_Cap) break;
            Put(out, tag, s);
        }
    }

    // The analysis: the project it belongs to, each module's block ending in its check value, the
    // marks, and the last line with theirs.
    Lin_Sum none;
    Put_Anl(out, L"#Prj", MRf_PrjNam, none);
    const std::wstring mll = std::to_wstring(MRf_MemMinLen), mhl = std::to_wstring(MRf_MemMaxLen);
    for (long m = 1; m <= MRf_MdlTbl.Count(); ++m) {
        const Mod_Ref::Mdl_Ent& e = MRf_MdlTbl.Item(m);
        Lin_Sum sum;
        Put_Anl(out, L"#Mdl", e.Mdl, sum);
        if (m == 1) Dsp_Anl_Res(L"", L"", 0);
        for (const std::wstring& r : e.Mem) Put_Anl(out, L"#Mem", r, sum);
        Put_Anl(out, L"#MLL", mll, sum);
        Put_Anl(out, L"#MHL", mhl, sum);
        if (m == 1) Dsp_Anl_Res(L"", L"", 0);
        for (const std::wstring& r : e.InV) Put_Anl(out, L"#InV", r, sum);
        for (const std::wstring& r : e.Def) Put_Anl(out, L"#Def", r, sum);
        for (const std::wstring& r : e.Ctl) Put_Anl(out, L"#Ctl", r, sum);
        Put_Anl(out, L"#CCd", e.CCd.Text(), sum);
        if (const auto ref = MRf_RefTbl.Find(e.Mdl.substr(0, e.Mdl.find(L'\t')))) Put_Anl(out, L"#Ref", ref->View(), sum);
        if (m == 1) Dsp_Anl_Res(L"", L"", 0);
        Put_Anl(out, L"#End", sum.Hex(), none);
    }
    Lin_Sum rif;
    MRf_RIfDic.For_Each([&](std::wstring_view, const std::wstring& item) { Put_Anl(out, L"#RIf", item, rif); });
    Put_Anl(out, L"#Eof", rif.Hex(), none);
    Dsp_Anl_Res(L"", L"", 0);
}

bool Is_Rfs_Fdr(const std::wstring& path) {
    for (const wchar_t* f : {L"\\XLStart", L"\\Program Files", L"\\Microsoft"})
        if (vb::InStr(path, f, vb::vbTextCompare) > 0) return true;
    return false;
}

}  // namespace

std::wstring Bak_Fil_Nam() { return MSI_UpdFP + L"." + MSI_LodStm + L".bak"; }

long Rea_UpdInf_Txt(const std::wstring& text) try {
    Upd_Rdr rdr;
    rdr.Read(text);
    return rdr.Bad_Cnt();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Rea_UpdInf_Txt");
}

long Rea_UpdInf_Byt(std::string_view bytes) try {
    Upd_Rdr rdr;
    rdr.Read_Cp932(bytes);
    return rdr.Bad_Cnt();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Rea_UpdInf_Byt");
}

std::wstring Put_UpdInf_Txt() try {
    Txt_Out out;
    Bld_Txt(out);
    return std::move(out.s);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Put_UpdInf_Txt");
}

void Lod_UpdInf() try {
    using namespace Mod_Ref;
    if (MSI_UpdPrj == MRf_PrjNam) return;
    const long start = static_cast<long>(vb::Clock::Ms());
    Trc(L"|Lod_UpdInf IN  ----------------------------------------------");
    MSI_UpdPrj = MRf_PrjNam;
    MSI_UpdHFl = MRf_HstFil;
    MSI_UpdFlg = false;
    MSI_PrtLod = false;
    Clr_His();
    Mod_Main::MMn_DifFdr.clear();  // the snapshot folder belongs to the project whose file names it
    Mod_Main::MMn_ExpCmd.clear();  // and so does the external command line
    MSI_HisFlg = true;
    MSI_HisSum = His_Sum();

    MSI_UpdFP = Act_Fil_Nam();
    const size_t slash = MSI_UpdFP.rfind(L'\\');
    if (slash == npos) return;
    Dsp_Anl_Res(L"Lod", L"", 10);
    MSI_UpdFP = MSI_UpdFP.substr(0, slash + 1) + MRf_PrjNam + L".PMH";
    const std::wstring wrk = Wrk_Pth(MSI_UpdFP);
    Trc(L"|MSI_UpdFP=|" + MSI_UpdFP);
    Trc(L"|my_UpdWP =|" + wrk);
    if (wrk == MSI_UpdFP) {
        Ctl_Com_AFl(L"G");
    } else if (vb::Fso::FileExists(MSI_UpdFP)) {
        vb::Fso::CopyFile(MSI_UpdFP, wrk, true);
        Trc(L"|----一時ファイルにCopy");
    }
    if (!vb::Fso::FileExists(wrk)) return;
    MSI_LodStm = Mod_Ref::Int::Now_Stm();

    Upd_Rdr rdr;
    rdr.Read_Cp932(vb::Read_All_Bytes(wrk));
    Mod_Ref::Int::New_Ref_Tbl();
    Mod_Ref::Int::Set_Idx_Lod(!rdr.Dropped());
    MSI_HisSum = His_Sum();

    if (wrk != MSI_UpdFP) {
        vb::On_Error_Resume([&] { vb::Fso::DeleteFile(wrk); });
        Trc(L"|一時ファイル削除(Read)");
    }
    Trc(L"|Lod_UpdInf Out | Load.Time=" + std::to_wstring(static_cast<long>(vb::Clock::Ms()) - start) + L"Ms");
    if (rdr.Bad_Cnt() > 0) {
        MSI_PrtLod = true;
        vb::Raise(vb::vbErrUserMessage, L"プロジェクトの解析情報ファイルに読み込めない行がありました。    |" + MSI_UpdFP +
                                            L"|" + rdr.Bad_Txt() + L"|読み込めた情報だけを使います。元のファイルは次の保存時に|" +
                                            Bak_Fil_Nam() + L"|として残します。    ");
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Lod_UpdInf");
}

void Sav_UpdInf() {
    using namespace Mod_Ref;
    const long start = static_cast<long>(vb::Clock::Ms());
    std::wstring wrk;
    bool written = false;
    try {
        Trc(L"|Sav_UpdInf IN  ----------------------------------------------");
        const bool dirty = MSI_UpdFlg || (MSI_HisFlg && His_Sum() != MSI_HisSum);
        if (dirty && !MSI_UpdPrj.empty() && MSI_HisFlg) {
            const std::wstring act = Act_Fil_Nam();
            if (act.find(L"\\" + MSI_UpdPrj + L".") != npos)
                MSI_UpdFP = act.substr(0, act.rfind(L'\\') + 1) + MRf_PrjNam + L".PMH";
            if (!MSI_UpdFP.empty()) {
                wrk = Wrk_Pth(MSI_UpdFP);
                Trc(L"|MSI_UpdFP=|" + MSI_UpdFP);
                Trc(L"|my_UpdWP =|" + wrk);
                if (Is_Rfs_Fdr(wrk)) {
                    Trc(L"Error!! Path=" + wrk);
                    if (Mod_Main::MMn_TrcFlg &&
                        (Mod_Main::Mdl_Upd_Col.Count() || Mod_Main::Prc_Upd_Col.Count() ||
                         Mod_Main::Prc_His_Col.Count() || Mod_Main::ExpCol.Count()))
                        win32::MessageBoxA(
                            0,
                            L"システム関連フォルダに保存するプロジェクトの解析情報は保存されません。    \r\n"
                            L"プロジェクト名：" +
                                MSI_UpdHFl,
                            Mod_Main::MMn_PrdNm, win32::MB_OK | win32::MB_ICONEXCLAMATION);
                } else {
                    long err = vb::On_Error_Resume([&] {
                        Dsp_Anl_Res(L"Sav", L"", 5);
                        // A file the load could read only in part is kept before it is replaced.
                        if (MSI_PrtLod && vb::Fso::FileExists(MSI_UpdFP)) vb::Fso::CopyFile(MSI_UpdFP, Bak_Fil_Nam(), true);
                        Cp932_Out out;
                        Bld_Txt(out);
                        vb::Write_All_Bytes(wrk, out.s);
                        written = true;
                    });
                    // A failed write leaves the previous file as it was; the number is left for the disconnection.
                    if (err) Mod_Main::MMn_LstErr = err;
                }
            }
        }
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_SysInf -> Sav_UpdInf " + MSI_UpdFP);
    }

    // Closing steps, errors ignored.
    vb::On_Error_Resume([&] {
        if (!written) return;
        if (wrk == MSI_UpdFP) {
            Ctl_Com_AFl(L"P");
        } else {
            long e = vb::On_Error_Resume([&] {
                vb::Fso::CopyFile(wrk, MSI_UpdFP, true);
                vb::Fso::DeleteFile(wrk);
            });
            Trc(L"|一時ファイルをサーバにCopy/Delete " + (e ? vb::Err().Description : std::wstring()));
        }
        if (vb::Fso::FileExists(MSI_UpdFP) && vb::Fso::FileSize(MSI_UpdFP) == 0) vb::Fso::DeleteFile(MSI_UpdFP);
    });
    MSI_UpdFlg = false;
    MSI_UpdPrj.clear();
    MSI_PrtLod = false;
    Clr_His();
    MSI_HisFlg = false;
    Trc(L"|Sav_UpdInf Out | Save.Time=" + std::to_wstring(static_cast<long>(vb::Clock::Ms()) - start) + L"Ms");
}

void Ctl_Com_AFl(const std::wstring& mode) try {
    if (!MSI_ComChk) {
        MSI_ComChk = true;
        const std::wstring ptr = Mod_Main::MMn_DatFdr + L"\\CommonAFL.txt";
        if (vb::Fso::FileExists(ptr)) {
            std::wstring text = vb::From_Cp932(vb::Read_All_Bytes(ptr));
            std::wstring first = text.substr(0, text.find_first_of(L"\r\n"));
            if (Chk_Folder(first)) MSI_ComFdr = first;
        }
    }
    if (MSI_ComFdr.empty() || !Chk_Folder(MSI_ComFdr)) return;
    const std::wstring shared = MSI_ComFdr + MSI_UpdFP.substr(MSI_UpdFP.rfind(L'\\'));
    const std::wstring sStm = Fil_Stm(shared), lStm = Fil_Stm(MSI_UpdFP);
    if (mode == L"G") {
        if (sStm > lStm) {
            vb::Fso::CopyFile(shared, MSI_UpdFP, true);
            Trc(L"|----共通解析ファイルをCopy");
        }
    } else if (lStm > sStm) {
        vb::Fso::CopyFile(MSI_UpdFP, shared, true);
        Trc(L"|----共通解析ファイルをSave");
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Ctl_Com_AFl");
}

}  // namespace Mod_SysInf
