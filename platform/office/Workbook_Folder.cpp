#include "platform/office/Workbook_Folder.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <cwctype>
#include <limits>
#include <map>
#include <set>

#include <sys/stat.h>

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

#include "platform/office/Workbook_Forms.h"
#include "platform/vbe/Frx_Reader.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace office {

namespace fs = std::filesystem;

namespace {

constexpr long k_Err = 1004;  // the host's "Application-defined or object-defined error"

// "<file>(<line>): <what>", or "<file>: <what>" where there is no line.
[[noreturn]] void Fail(const std::wstring& file, long line, const std::wstring& what) {
    vb::Raise(k_Err, file + (line > 0 ? L"(" + std::to_wstring(line) + L")" : L"") + L": " + what);
}

bool Has_Ext(const std::wstring& name, const wchar_t* ext) { return vb::Eq_Txt(vb::Fso::GetExtensionName(name), ext); }

// Folder names that say "this is one workbook's export".
bool Has_Book_Ext(const std::wstring& name) {
    for (const wchar_t* e : {L"xlsm", L"xlam", L"xls", L"xla", L"xlsb", L"xlsx"})
        if (Has_Ext(name, e)) return true;
    return false;
}

// One exported module read from disk.
struct Module_File {
    std::wstring rel;    // path relative to the opened folder, with "\" (as messages name it)
    std::wstring path;   // Windows path
    std::string native;  // native path
    vbe::vbext_ComponentType type = vbe::vbext_ct_StdModule;
    bool workbook_module = false;
    bool named = true;  // the file had its Attribute VB_Name
    vbe::Module_Text text;
    vb::Text_Enc encoding = vb::Text_Enc::Cp932;
    vb::Cp932_Codes codes;   // its own codes for characters CP932 has two codes for
    vb::Cp932_Lines code_lines;  // the same, by line
    vb::Enc_Kind kind = vb::Enc_Kind::Ascii;  // what the bytes allow
    bool ambiguous = false;  // the encoding is the project's: the bytes read the same or read as both encodings
    bool nul = false;        // they hold a NUL byte, which either encoding reads as a NUL character
    std::wstring file_name, held_as;  // the file's own module name; the one it is held as when another file has it
    vbe::Source_File::Stamp stamp;
    bool has_frx = false;
    std::string frx_native;                   // the form's .frx
    std::vector<vbe::Frx_Control> controls;  // read from it
    std::string frx_bytes;                   // its bytes, kept to write the form back
};

struct Sheet_Def {
    std::wstring code_name, tab_name;
    XlSheetVisibility visible = xlSheetVisible;
    std::vector<std::shared_ptr<Shape>> shapes;
    std::vector<std::shared_ptr<OLEObject>> ole;
    long line = 0;
};

struct Control_Def {
    std::wstring form, name, type, caption, tag, parent;
    double left = 0, top = 0, width = 0, height = 0;
    long tab_index = 0;
    long line = 0;
};

struct Manifest {
    std::wstring workbook, project;
    vbe::vbext_ProjectProtection protection = vbe::vbext_pp_none;
    std::vector<Sheet_Def> sheets;
    std::vector<std::shared_ptr<vbe::Reference>> refs;
    std::vector<Control_Def> controls;
};

// A number of a manifest field, checked against its range where it is read.
double Number_In(const std::wstring& file, long line, std::wstring_view text, double lo, double hi, const std::wstring& what) {
    if (text.empty() || !vb::IsNumeric(text)) Fail(file, line, what + L" is a number");
    double v = 0;
    try {
        v = vb::Val(text);
    } catch (const vb::Vb_Error&) {  // past what a Double holds
        v = std::numeric_limits<double>::quiet_NaN();
    }
    if (!(v >= lo && v <= hi))
        Fail(file, line, what + L" lies outside " + vb::CStr(lo) + L" to " + vb::CStr(hi));
    return v;
}

// One line of the manifest, into `m`.
void Read_Manifest_Line(Manifest& m, std::map<std::wstring, size_t>& sheet_at, std::wstring_view line,
                        const std::wstring& shown, long ln) {
    std::vector<std::wstring> f = vb::Split(line, L"\t");
    const std::wstring key = vb::LCase(f[0]);
    auto need = [&](size_t lo, size_t hi) {
        if (f.size() < lo || f.size() > hi)
            Fail(shown, ln,
                 L"\"" + f[0] + L"\" takes " + std::to_wstring(lo - 1) +
                     (hi > lo ? L" to " + std::to_wstring(hi - 1) : L"") + L" TAB-separated fields, not " +
                     std::to_wstring(f.size() - 1));
    };
    auto sheet = [&](const std::wstring& code) -> Sheet_Def& {
        auto it = sheet_at.find(vb::Fold_Txt(code));
        if (it == sheet_at.end()) Fail(shown, ln, L"no sheet with the code name \"" + code + L"\" above");
        return m.sheets[it->second];
    };
    if (key == L"workbook") {
        need(2, 2);
        m.workbook = f[1];
    } else if (key == L"project") {
        need(2, 2);
        m.project = f[1];
    } else if (key == L"protection") {
        need(2, 2);
        if (vb::LCase(f[1]) == L"locked") m.protection = vbe::vbext_pp_locked;
        else if (vb::LCase(f[1]) != L"none") Fail(shown, ln, L"protection is \"none\" or \"locked\"");
    } else if (key == L"sheet") {
        need(3, 4);
        if (sheet_at.count(vb::Fold_Txt(f[1]))) Fail(shown, ln, L"sheet \"" + f[1] + L"\" twice");
        Sheet_Def s{f[1], f[2], xlSheetVisible, {}, {}, ln};
        if (f.size() == 4) {
            std::wstring v = vb::LCase(f[3]);
            if (v == L"hidden") s.visible = xlSheetHidden;
            else if (v == L"veryhidden") s.visible = xlSheetVeryHidden;
            else if (v != L"visible") Fail(shown, ln, L"visibility is visible, hidden or veryhidden");
        }
        sheet_at[vb::Fold_Txt(f[1])] = m.sheets.size();
        m.sheets.push_back(std::move(s));
    } else if (key == L"shape") {
        need(4, 4);
        auto s = std::make_shared<Shape>();
        s->Set_Name(f[2]);
        s->Set_OnAction(f[3]);
        sheet(f[1]).shapes.push_back(s);
    } else if (key == L"oleobject") {
        need(4, 4);
        auto o = std::make_shared<OLEObject>();
        o->Set_Name(f[2]);
        o->Set_ProgId(f[3]);
        sheet(f[1]).ole.push_back(o);
    } else if (key == L"reference") {
        need(5, 6);
        auto r = std::make_shared<vbe::Reference>();
        r->Name = f[1];
        r->Guid = f[2];
        auto ver = vb::Split(f[3], L".");
        if (ver.size() != 2) Fail(shown, ln, L"version is major.minor");
        r->Major = static_cast<long>(Number_In(shown, ln, ver[0], 0, 65535, L"the major version"));
        r->Minor = static_cast<long>(Number_In(shown, ln, ver[1], 0, 65535, L"the minor version"));
        r->FullPath = f[4];
        r->Description = f[1];
        if (f.size() == 6) {
            if (vb::LCase(f[5]) != L"broken") Fail(shown, ln, L"the last field can only be \"broken\"");
            r->IsBroken = true;
        }
        m.refs.push_back(r);
    } else if (key == L"control") {
        need(6, 9);
        Control_Def c;
        c.form = f[1];
        c.name = f[2];
        c.type = f[3];
        auto pos = vb::Split(f[4], L",");
        if (pos.size() != 4) Fail(shown, ln, L"position is left,top,width,height");
        c.left = Number_In(shown, ln, pos[0], -32767, 32767, L"left");
        c.top = Number_In(shown, ln, pos[1], -32767, 32767, L"top");
        c.width = Number_In(shown, ln, pos[2], 0, 32767, L"width");
        c.height = Number_In(shown, ln, pos[3], 0, 32767, L"height");
        c.tab_index = static_cast<long>(Number_In(shown, ln, f[5], 0, 32767, L"tab index"));
        if (f.size() > 6) c.caption = f[6];
        if (f.size() > 7) c.tag = f[7];
        if (f.size() > 8) c.parent = f[8];
        c.line = ln;
        m.controls.push_back(std::move(c));
    } else {
        Fail(shown, ln, L"unknown line \"" + f[0] + L"\"");
    }
}

Manifest Read_Manifest(std::string_view bytes, const std::wstring& shown) {
    Manifest m;
    std::wstring text = vb::Decode_Text(bytes);
    bool final_nl;
    auto lines = vbe::Split_Text_Lines(text, final_nl);
    std::map<std::wstring, size_t> sheet_at;  // folded code name -> index
    for (size_t i = 0; i < lines.size(); ++i) {
        const long ln = static_cast<long>(i + 1);
        std::wstring_view line = lines[i];
        if (vb::Trim(line).empty() || vb::Trim(line).front() == L'#') continue;
        // Whatever a line raises names the manifest and the line.
        try {
            Read_Manifest_Line(m, sheet_at, line, shown, ln);
        } catch (const vb::Vb_Error& e) {
            if (e.Number == k_Err) throw;
            Fail(shown, ln, e.Description + L" (error " + std::to_wstring(e.Number) + L")");
        }
    }
    return m;
}

bool Is_Module_File(const std::wstring& name) {
    return Has_Ext(name, L"bas") || Has_Ext(name, L"cls") || Has_Ext(name, L"frm") || Has_Ext(name, L"doccls");
}

// A name the editor accepts for a module: a letter first, then letters, digits and "_", at most 31.
bool Is_Module_Name(std::wstring_view n) {
    if (n.empty() || n.size() > 31) return false;
    auto letter = [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0x80 && !std::iswspace(c) &&
                                                                     !std::iswpunct(c) && c != 0x3000);
    };
    if (!letter(n[0])) return false;
    return std::all_of(n.begin(), n.end(), [&](wchar_t c) { return letter(c) || (c >= L'0' && c <= L'9') || c == L'_'; });
}

#if VB_SIMD(AVX2)
// The first bytes of Digest, sixty-four at a time in eight lanes of two registers: each lane adds the
// product of the two halves of its eight bytes mixed with a key that moves on with every step (so
// that blocks alike in other places add differently), and the bytes themselves; what is left (fewer
// than sixty-four) and the lanes are taken on by the caller.
[[gnu::target("avx2")]] uint64_t Digest_Wide(const char*& p, size_t& n, uint64_t seed) {
    __m256i lanes0 = _mm256_set1_epi64x(static_cast<long long>(seed)), lanes1 = _mm256_set1_epi64x(0x9e3779b97f4a7c15ll);
    __m256i key0 = _mm256_setr_epi64x(0x1cad21f72c81017cll, 0xdb979083e96dd4dell, 0x1f67b3b7a4a44072ll, 0x78e5c0cc4ee679cbll);
    __m256i key1 = _mm256_setr_epi64x(0x2172ffcc7dd05a82ll, 0x8e2443f7744608b8ll, 0x4c263a81e69035e0ll, 0xcb00c391bb52283cll);
    const __m256i step = _mm256_set1_epi64x(0x165667b19e3779f9ll);
    for (; n >= 64; p += 64, n -= 64) {
        const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i m0 = _mm256_xor_si256(d0, key0), m1 = _mm256_xor_si256(d1, key1);
        lanes0 = _mm256_add_epi64(_mm256_add_epi64(lanes0, d0), _mm256_mul_epu32(m0, _mm256_srli_epi64(m0, 32)));
        lanes1 = _mm256_add_epi64(_mm256_add_epi64(lanes1, d1), _mm256_mul_epu32(m1, _mm256_srli_epi64(m1, 32)));
        key0 = _mm256_add_epi64(key0, step);
        key1 = _mm256_add_epi64(key1, step);
    }
    alignas(32) uint64_t l[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(l), lanes0);
    _mm256_store_si256(reinterpret_cast<__m256i*>(l + 4), lanes1);
    uint64_t h = seed;
    for (const uint64_t x : l) h = std::rotl((h ^ x) * 0x9e3779b97f4a7c15ull, 31);
    return h;
}
#endif

// A digest of a file's bytes, to tell whether another program changed the file (kept while the
// program runs, never written): sixty-four bytes at a time where the processor has AVX2, else eight
// bytes at a time in four lanes (a byte at a time took a tenth of the opening of a large project),
// the rest byte by byte.
uint64_t Digest(std::string_view bytes) {
    constexpr uint64_t k = 0x9e3779b97f4a7c15ull;
    // The lanes are locals, not an array, so that they stay in registers.
    uint64_t lane0 = 0xcbf29ce484222325ull ^ bytes.size(), lane1 = k, lane2 = ~k, lane3 = 0x100000001b3ull;
    const char* p = bytes.data();
    size_t n = bytes.size();
#if VB_SIMD(AVX2)
    if (n >= 64 && vb::Use_Avx2()) lane0 = Digest_Wide(p, n, lane0);
#endif
    auto mix = [](uint64_t lane, const char* at) {
        uint64_t w;
        std::memcpy(&w, at, 8);
        return std::rotl((lane ^ w) * k, 31);
    };
    for (; n >= 32; p += 32, n -= 32) {
        lane0 = mix(lane0, p);
        lane1 = mix(lane1, p + 8);
        lane2 = mix(lane2, p + 16);
        lane3 = mix(lane3, p + 24);
    }
    uint64_t h = lane0 ^ std::rotl(lane1, 17) ^ std::rotl(lane2, 34) ^ std::rotl(lane3, 51);
    for (; n > 0; ++p, --n) {
        h ^= static_cast<unsigned char>(*p);
        h *= 0x100000001b3ull;
    }
    return h;
}

// The file as it was read with these bytes: its size, modification time and digest.
vbe::Source_File::Stamp Stamp_Of(const vb::File_Info& info, std::string_view bytes) {
    vbe::Source_File::Stamp st;
    if (!info.regular) return st;
    st.exists = true;
    st.size = info.size;
    st.mtime_ns = info.mtime_ns;
    st.digest = Digest(bytes);
    return st;
}

// The file as it stands with these bytes: its size, modification time and digest.
vbe::Source_File::Stamp Stamp_Of(const std::string& native, std::string_view bytes) {
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return {};
    const vb::File_Info info{S_ISREG(st.st_mode), static_cast<int64_t>(st.st_size),
                             static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return Stamp_Of(info, bytes);
}

// The module files under a folder (sub-folders included, hidden ones skipped), in path order.
std::vector<std::pair<std::wstring, std::string>> Find_Module_Files(const std::string& root) {
    std::vector<std::pair<std::wstring, std::string>> found;  // relative Windows path, native path
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string leaf = it->path().filename().string();
        if (it->is_directory(ec)) {
            if (!leaf.empty() && leaf[0] == '.') it.disable_recursion_pending();
            continue;
        }
        if (!Is_Module_File(vb::From_Utf8(leaf))) continue;
        // The iterator's paths are the root's followed by the path inside it.
        std::string native = it->path().string();
        std::string_view inside = native;
        inside.remove_prefix(root.size());
        while (inside.starts_with('/')) inside.remove_prefix(1);
        std::wstring rel = vb::From_Utf8(inside);
        std::replace(rel.begin(), rel.end(), L'/', L'\\');
        found.emplace_back(std::move(rel), std::move(native));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return vb::Collate(a.first, b.first) < 0; });
    return found;
}

// Reads every exported module of a workbook folder. `shown` is the folder's path as messages name
// it ("" for the opened folder itself). Each file's encoding is decided for what its bytes are;
// files that read either way follow the project's other files (CP932 where none decides, and
// where the files are CP932: vb::Enc_Evidence).
std::vector<Module_File> Read_Modules(const std::string& root, const std::wstring& shown, vb::Text_Enc& project_enc,
                                      std::vector<std::wstring>& warnings) {
    auto found = Find_Module_Files(root);
    std::vector<Module_File> out;
    // Each file is decoded as soon as it is read, into the buffer its module's lines keep; only a
    // file that may read either way and is not plain ASCII waits, as bytes, for the project's files.
    std::vector<std::wstring> texts(found.size());
    std::vector<std::string> waiting(found.size());
    auto decode_now = [](const Module_File& m) {
        return m.kind != vb::Enc_Kind::Either && m.kind != vb::Enc_Kind::Western;
    };
    vb::Enc_Evidence evidence;
    out.reserve(found.size());
    std::string room;  // the bytes of one file after another
    for (size_t k = 0; k < found.size(); ++k) {
        Module_File m;
        m.rel = shown.empty() ? found[k].first : shown + L"\\" + found[k].first;
        m.native = found[k].second;
        m.path = vb::Win_Path(m.native);
        std::string_view bytes;
        vb::File_Info info;
        try {
            // Read by its native path as found (a native path needs no look-up of its folders).
            bytes = vb::Read_All_Bytes_Into(vb::From_Utf8(m.native), room, &info);
        } catch (const vb::Vb_Error& e) {
            Fail(m.rel, 0, e.Description + L" (error " + std::to_wstring(e.Number) + L")");
        }
        m.stamp = Stamp_Of(info, bytes);
        m.nul = bytes.find('\0') != std::string_view::npos;  // a byte at a time, not four
        m.kind = vb::Enc_Kind_Of(bytes);
        evidence.Add(m.kind);
        if (decode_now(m)) {  // ASCII reads the same in either encoding and has no codes to keep
            m.encoding = vb::Enc_Of_Kind(m.kind, vb::Text_Enc::Cp932);
            vb::Decode_Enc_Into(texts[k], bytes, m.encoding, m.kind == vb::Enc_Kind::Ascii ? nullptr : &m.codes);
        } else {
            waiting[k] = std::string(bytes);
        }
        out.push_back(std::move(m));
    }
    const bool cp932_files = evidence.Cp932_Files();
    long utf8_votes = 0, cp932_votes = 0;
    for (Module_File& m : out) {
        m.encoding = vb::Enc_Of_Kind(m.kind, vb::Text_Enc::Cp932, cp932_files, &m.ambiguous);
        if (!m.ambiguous) ++(m.encoding == vb::Text_Enc::Cp932 ? cp932_votes : utf8_votes);
    }
    project_enc = utf8_votes > cp932_votes ? vb::Text_Enc::Utf8 : vb::Text_Enc::Cp932;
    for (size_t k = 0; k < out.size(); ++k) {
        Module_File& m = out[k];
        if (m.ambiguous) m.encoding = project_enc;
        if (!decode_now(m)) {
            vb::Decode_Enc_Into(texts[k], waiting[k], m.encoding, &m.codes);
            std::string().swap(waiting[k]);
        }
        std::wstring& text = texts[k];
        const size_t nul = m.nul ? text.find(L'\0') : std::wstring::npos;
        if (nul != std::wstring::npos)
            Fail(m.rel, 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), L'\n')),
                 L"binary data");
        // The codes of characters CP932 has two codes for, kept with the lines that hold them.
        if (!m.codes.empty()) m.code_lines = vb::Cp932_Lines_Of(text, m.codes);
        vbe::Text_Error err;
        if (!vbe::Parse_Module_Text(std::move(text), m.text, err)) Fail(m.rel, err.line, err.what);
        if (!m.text.name.empty() && !Is_Module_Name(m.text.name))
            Fail(m.rel, m.text.name_line, L"Attribute VB_Name gives \"" + m.text.name + L"\", which is no name a module can take");
        if (m.text.name.empty()) {
            // A hand-made file without the export header: the file name names the module.
            std::wstring stem = vb::Fso::GetFileName(m.rel);
            stem = stem.substr(0, stem.rfind(L'.'));
            const std::wstring line = m.text.name_line ? L"an empty Attribute VB_Name line" : L"no Attribute VB_Name line";
            if (!Is_Module_Name(stem)) Fail(m.rel, 1, line + L", and \"" + stem + L"\" is no name a module can take");
            m.text.name = stem;
            m.named = false;
            warnings.push_back(m.rel + L": " + line + L"; loaded as module \"" + stem + L"\"");
        }
        m.file_name = m.text.name;
        // An empty VB_Name line is the file's own: it is written back as it is while the module keeps
        // the name the file gave it.
        if (m.text.name_line && !m.named) {
            m.file_name.clear();
            m.held_as = m.text.name;
        }
        if (Has_Ext(m.rel, L"frm")) {
            m.frx_native = m.native.substr(0, m.native.size() - 3) + (m.native.back() == 'M' ? "FRX" : "frx");
            std::error_code ec;
            m.has_frx = fs::exists(m.frx_native, ec);
        }
    }
    return out;
}

// Which component each file becomes. Document modules: a `.doccls`, a `.cls` with a VB_Base line,
// or a `.cls` named after the workbook module ("ThisWorkbook") or one of the workbook's sheets (the
// manifest's code names; without sheets in the manifest, the editor's own "Sheet1", "Sheet2" ...),
// or one whose header is a document module's (VB_PredeclaredId = True with VB_TemplateDerived or
// VB_Customizable). The workbook module is the one whose base is the workbook's, or, without a
// base, the one named "ThisWorkbook".
void Classify(std::vector<Module_File>& files, const Manifest& m) {
    auto sheet_name = [&](const std::wstring& n) {
        if (!m.sheets.empty())
            return std::any_of(m.sheets.begin(), m.sheets.end(), [&](const Sheet_Def& s) { return vb::Eq_Txt(s.code_name, n); });
        if (n.size() <= 5 || !vb::Eq_Txt(n.substr(0, 5), L"Sheet")) return false;
        return std::all_of(n.begin() + 5, n.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    };
    for (auto& f : files) {
        const std::wstring& name = f.text.name;
        if (Has_Ext(f.rel, L"bas")) {
            f.type = vbe::vbext_ct_StdModule;
        } else if (Has_Ext(f.rel, L"frm")) {
            f.type = vbe::vbext_ct_MSForm;
        } else if (Has_Ext(f.rel, L"doccls") || !f.text.vb_base.empty() || vb::Eq_Txt(name, L"ThisWorkbook") ||
                   sheet_name(name) || (f.text.predeclared && f.text.document_head)) {
            f.type = vbe::vbext_ct_Document;
            f.workbook_module = vb::InStr(f.text.vb_base, L"00020819") > 0 ||
                                (f.text.vb_base.empty() && vb::Eq_Txt(name, L"ThisWorkbook"));
        } else {
            f.type = vbe::vbext_ct_ClassModule;
        }
    }
}

std::shared_ptr<vbe::Reference> Builtin_Ref(const wchar_t* name, const wchar_t* guid, long major, long minor,
                                            const wchar_t* path) {
    auto r = std::make_shared<vbe::Reference>();
    r->Name = name;
    r->Description = name;
    r->Guid = guid;
    r->Major = major;
    r->Minor = minor;
    r->FullPath = path;
    r->BuiltIn = true;
    return r;
}

// Everything read and checked for one workbook folder, before anything is built.
struct Book_Plan {
    std::string root;
    std::wstring win_root, shown, manifest_shown;
    Manifest m;
    std::vector<Module_File> files;
    vb::Text_Enc encoding = vb::Text_Enc::Cp932;
    std::map<std::wstring, size_t> by_name;  // folded module name -> file
    const Module_File* workbook_module = nullptr;
    std::map<std::wstring, std::vector<const Control_Def*>> controls;  // folded form name -> its manifest controls
    std::wstring book_name, full_name, project_name;
};

// Reads and checks one workbook folder. `shown` is its path relative to the opened folder ("" for
// the opened folder itself).
void Plan_Book(Book_Plan& p, const std::string& root, const std::wstring& shown, std::vector<std::wstring>& warnings) {
    p.root = root;
    p.shown = shown;
    p.win_root = vb::Win_Path(root);
    const std::wstring folder_name = vb::From_Utf8(fs::path(root).filename().string());
    p.manifest_shown = shown.empty() ? std::wstring(Manifest_Name) : shown + L"\\" + Manifest_Name;
    std::wstring manifest_path = vb::Fso::BuildPath(p.win_root, Manifest_Name);
    if (vb::Fso::FileExists(manifest_path)) {
        std::string bytes;
        try {
            bytes = vb::Read_All_Bytes(manifest_path);
        } catch (const vb::Vb_Error& e) {
            Fail(p.manifest_shown, 0, e.Description + L" (error " + std::to_wstring(e.Number) + L")");
        }
        p.m = Read_Manifest(bytes, p.manifest_shown);
    }
    p.files = Read_Modules(root, shown, p.encoding, warnings);
    Classify(p.files, p.m);
    auto& files = p.files;
    // A second file of one module name (a copy kept beside the original) is held under the name and
    // the lowest number free, as the editor's import does. The file nearest the folder keeps the
    // name; among files equally deep, the first in path order.
    std::set<std::wstring> used = {vb::Fold_Txt(L"ThisWorkbook"), vb::Fold_Txt(L"Sheet1")};
    for (const auto& f : files) used.insert(vb::Fold_Txt(f.text.name));
    for (const auto& s : p.m.sheets) used.insert(vb::Fold_Txt(s.code_name));
    std::vector<size_t> order(files.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto depth = [&](size_t i) { return std::count(files[i].rel.begin(), files[i].rel.end(), L'\\'); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth(a) < depth(b); });
    for (size_t i : order) {
        auto [it, fresh] = p.by_name.emplace(vb::Fold_Txt(files[i].text.name), i);
        if (!fresh) {
            const std::wstring own = files[i].text.name;
            std::wstring held;
            for (long k = 1; used.count(vb::Fold_Txt(held = own + std::to_wstring(k))); ++k) {
            }
            used.insert(vb::Fold_Txt(held));
            files[i].text.name = files[i].held_as = held;
            p.by_name.emplace(vb::Fold_Txt(held), i);
            warnings.push_back(files[i].rel + L": module \"" + own + L"\" is in " + files[it->second].rel +
                               L" too; this file's module is held as \"" + held +
                               L"\", and neither file is written unless its module is edited");
        }
        if (files[i].workbook_module) {
            if (p.workbook_module) Fail(files[i].rel, 1, L"a second workbook module");
            p.workbook_module = &files[i];
        }
    }
    // The modules the loader adds in memory must not take a name the folder's modules have.
    auto implicit = [&](const std::wstring& name, const wchar_t* what) {
        auto it = p.by_name.find(vb::Fold_Txt(name));
        if (it != p.by_name.end() && files[it->second].type != vbe::vbext_ct_Document)
            Fail(files[it->second].rel, 1, L"module \"" + files[it->second].text.name + L"\" has the name of the " + what +
                                               L" module; export it as that document module (a .cls)");
    };
    if (!p.workbook_module) implicit(L"ThisWorkbook", L"workbook's");
    const bool any_sheet = !p.m.sheets.empty() || std::any_of(files.begin(), files.end(), [](const Module_File& f) {
        return f.type == vbe::vbext_ct_Document && !f.workbook_module;
    });
    if (!any_sheet) implicit(L"Sheet1", L"first sheet's");
    for (const auto& c : p.m.controls) {
        auto it = p.by_name.find(vb::Fold_Txt(c.form));
        if (it == p.by_name.end() || files[it->second].type != vbe::vbext_ct_MSForm)
            Fail(p.manifest_shown, c.line, L"no form \"" + c.form + L"\"");
        auto& list = p.controls[vb::Fold_Txt(c.form)];
        for (const auto* o : list)
            if (vb::Eq_Txt(o->name, c.name)) Fail(p.manifest_shown, c.line, L"control \"" + c.name + L"\" twice");
        if (!c.parent.empty() &&
            std::none_of(list.begin(), list.end(), [&](const Control_Def* o) { return vb::Eq_Txt(o->name, c.parent); }))
            Fail(p.manifest_shown, c.line, L"no control \"" + c.parent + L"\" above to hold \"" + c.name + L"\"");
        list.push_back(&c);
    }
    // A form's controls come from its .frx, unless the manifest declares them. One that cannot be
    // read leaves the designer empty, with a warning: the form's code still loads.
    for (auto& f : files) {
        if (f.type != vbe::vbext_ct_MSForm || !f.has_frx || p.controls.count(vb::Fold_Txt(f.text.name))) continue;
        const std::wstring frx_rel = f.rel.substr(0, f.rel.size() - 3) + vb::Fso::GetExtensionName(vb::Win_Path(f.frx_native));
        std::wstring why;
        try {
            f.frx_bytes = vb::Read_All_Bytes(vb::From_Utf8(f.frx_native));
            if (!vbe::Read_Frx(f.frx_bytes, f.controls, why)) {
                f.frx_bytes.clear();
                warnings.push_back(frx_rel + L": the form's controls cannot be read (" + why + L"); its designer is empty");
            }
        } catch (const vb::Vb_Error& e) {
            warnings.push_back(frx_rel + L": " + e.Description + L"; the form's designer is empty");
        }
    }
    const std::wstring workbook_module = p.workbook_module ? p.workbook_module->text.name : L"ThisWorkbook";
    for (const auto& s : p.m.sheets) {
        if (vb::Fold_Txt(s.code_name) == vb::Fold_Txt(workbook_module))
            Fail(p.manifest_shown, s.line, L"sheet \"" + s.code_name + L"\" has the name of the workbook's module");
        auto it = p.by_name.find(vb::Fold_Txt(s.code_name));
        if (it != p.by_name.end() && files[it->second].type != vbe::vbext_ct_Document)
            Fail(p.manifest_shown, s.line,
                 L"sheet \"" + s.code_name + L"\" names " + files[it->second].rel + L", which is no document module");
    }
    // A folder named like a workbook keeps its name; another takes ".xlsm".
    const bool book_ext = Has_Book_Ext(folder_name);
    p.book_name = !p.m.workbook.empty() ? p.m.workbook : book_ext ? folder_name : folder_name + L".xlsm";
    p.project_name = !p.m.project.empty() ? p.m.project
                     : book_ext          ? folder_name.substr(0, folder_name.rfind(L'.'))
                                         : folder_name;
    p.full_name = vb::Fso::BuildPath(p.win_root, p.book_name);
}

void Check_Not_Open(const std::shared_ptr<Application>& app, const Book_Plan& p) {
    for (const auto& open : *app->Workbooks())
        if (vb::Eq_Txt(open->FullName(), p.full_name)) vb::Raise(k_Err, p.full_name + L": the workbook is open already");
}

// Builds the checked workbook and its project. An error here still names the file it concerns.
// The modules take their code lines over from the plan, which is built once.
std::shared_ptr<Workbook> Build_Book(const std::shared_ptr<Application>& app, Book_Plan& p) {
    auto& files = p.files;
    const Manifest& m = p.m;
    auto vbe = app->VBE();
    auto wb = std::make_shared<Workbook>(app, p.full_name);
    wb->Folder = p.root;
    wb->Text_Encoding = p.encoding;
    auto project = vbe::VBProject::Create(vbe, p.project_name);
    vbe::sim::Set_FileName(*project, p.full_name);
    auto comps = vbe::sim::Components(*project);
    // An error names the file and the line it comes from: a module's from its first line, where
    // the export gives its name.
    auto guard = [](const std::wstring& file, long line, const auto& step) {
        try {
            return step();
        } catch (const vb::Vb_Error& e) {
            Fail(file, line, e.Description + L" (error " + std::to_wstring(e.Number) + L")");
        }
    };
    auto add = [&](Module_File& f) {
        return guard(f.rel, 1, [&] {
            auto c = vbe::sim::Add_Named(*comps, f.type, f.text.name);
            auto& src = vbe::sim::Source(*c);
            src.path = f.path;
            src.head = f.text.head;
            src.final_newline = f.text.final_newline;
            src.has_frx = f.has_frx;
            src.frx = std::move(f.frx_bytes);
            src.encoding = f.encoding;
            src.enc_kind = f.kind;
            src.codes = std::move(f.code_lines);
            src.ends = std::move(f.text.ends);
            src.file_name = f.file_name;
            src.held_as = f.held_as;
            src.stamp = f.stamp;
            vbe::sim::Load_Code(*c->CodeModule(), std::move(f.text.code), std::move(f.text.hidden));
            return c;
        });
    };
    if (p.workbook_module) {
        wb->Set_CodeName(add(files[static_cast<size_t>(p.workbook_module - files.data())])->Name());
    } else {
        // In memory only; written, as the workbook's module, when it is edited.
        guard(p.manifest_shown, 0, [&] {
            auto c = vbe::sim::Add_Named(*comps, vbe::vbext_ct_Document, L"ThisWorkbook");
            for (auto& h : vbe::sim::Source(*c).head) h = vb::Replace(h, L"{00020820-", L"{00020819-");
            vbe::sim::Source(*c).encoding = p.encoding;
            c->CodeModule();
        });
        wb->Set_CodeName(L"ThisWorkbook");
    }
    std::vector<bool> placed(files.size(), false);
    if (p.workbook_module) placed[static_cast<size_t>(p.workbook_module - files.data())] = true;
    for (const auto& s : m.sheets) {
        auto it = p.by_name.find(vb::Fold_Txt(s.code_name));
        std::wstring code_name = s.code_name;
        if (it != p.by_name.end()) {
            code_name = add(files[it->second])->Name();
            placed[it->second] = true;
        } else {
            guard(p.manifest_shown, s.line, [&] {
                auto c = vbe::sim::Add_Named(*comps, vbe::vbext_ct_Document, s.code_name);
                vbe::sim::Source(*c).encoding = p.encoding;
                c->CodeModule();
            });
        }
        auto sheet = std::make_shared<Worksheet>(wb, s.tab_name, code_name);
        sheet->Set_Visible(s.visible);
        for (const auto& sh : s.shapes) sheet->Shapes()->Add(sh);
        for (const auto& o : s.ole) sheet->OLEObjects()->Add(o);
        wb->Sheets()->Add(sheet);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (placed[i] || files[i].type != vbe::vbext_ct_Document) continue;
        auto c = add(files[i]);
        wb->Sheets()->Add(std::make_shared<Worksheet>(wb, c->Name(), c->Name()));
        placed[i] = true;
    }
    if (wb->Sheets()->Count() == 0) {
        guard(p.shown.empty() ? std::wstring(L".") : p.shown, 0, [&] {
            auto c = vbe::sim::Add_Named(*comps, vbe::vbext_ct_Document, L"Sheet1");
            vbe::sim::Source(*c).encoding = p.encoding;
            c->CodeModule();
        });
        wb->Sheets()->Add(std::make_shared<Worksheet>(wb, L"Sheet1", L"Sheet1"));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (placed[i]) continue;
        auto c = add(files[i]);
        if (!files[i].controls.empty() && c->Designer()) {
            guard(files[i].rel, 1, [&] {
                const auto& list = files[i].controls;
                std::vector<std::shared_ptr<vbe::Control>> made;
                for (const auto& d : list) {
                    auto ctl = c->Designer()->Add(d.type_name, d.name);
                    ctl->Set_Property(L"Left", d.left);
                    ctl->Set_Property(L"Top", d.top);
                    ctl->Set_Property(L"Width", d.width);
                    ctl->Set_Property(L"Height", d.height);
                    ctl->Set_Property(L"TabIndex", d.tab_index);
                    ctl->Set_Property(L"TabStop", d.tab_stop);
                    ctl->Set_Property(L"Visible", d.visible);
                    ctl->Set_Property(L"Enabled", d.enabled);
                    if (d.has_caption) ctl->Set_Property(L"Caption", d.caption);
                    if (d.has_text) ctl->Set_Property(L"Text", d.text);
                    ctl->Set_Property(L"Tag", d.tag);
                    Set_Frx_Extras(*ctl, d);
                    if (d.parent >= 0 && static_cast<size_t>(d.parent) < made.size()) ctl->Set_Parent(made[static_cast<size_t>(d.parent)]);
                    made.push_back(ctl);
                }
                Hold_To_File(c);
            });
            // The controls the loaded bytes hold, for the check at saving (the bytes read without fault).
            vbe::Source_File& src = vbe::sim::Source(*c);
            if (!src.frx.empty()) {
                src.frx_controls = std::move(files[i].controls);
                src.frx_read = true;
            }
        }
        auto it = p.controls.find(vb::Fold_Txt(c->Name()));
        if (it == p.controls.end() || !c->Designer()) continue;
        for (const Control_Def* d : it->second) {
            guard(p.manifest_shown, d->line, [&] {
                auto ctl = c->Designer()->Add(d->type, d->name);
                ctl->Set_Property(L"Left", d->left);
                ctl->Set_Property(L"Top", d->top);
                ctl->Set_Property(L"Width", d->width);
                ctl->Set_Property(L"Height", d->height);
                ctl->Set_Property(L"TabIndex", d->tab_index);
                ctl->Set_Property(L"TabStop", true);
                ctl->Set_Property(L"Enabled", true);
                ctl->Set_Property(L"Visible", true);
                ctl->Set_Property(L"Caption", d->caption);
                ctl->Set_Property(L"Tag", d->tag);
                if (!d->parent.empty()) ctl->Set_Parent(c->Designer()->Item(d->parent));
            });
        }
    }
    auto refs = project->References();
    refs->Add(Builtin_Ref(L"VBA", L"{000204EF-0000-0000-C000-000000000046}", 4, 2,
                          L"C:\\Program Files\\Common Files\\Microsoft Shared\\VBA\\VBA7.1\\VBE7.DLL"));
    refs->Add(Builtin_Ref(L"Excel", L"{00020813-0000-0000-C000-000000000046}", 1, 9,
                          L"C:\\Program Files\\Microsoft Office\\root\\Office16\\EXCEL.EXE"));
    for (const auto& r : m.refs) refs->Add(r);
    vbe::sim::Set_Protection(*project, m.protection);
    office::sim::Set_VBProject(*wb, project);
    return wb;
}

// Puts a built workbook and its project into the host and the editor.
void Register_Book(const std::shared_ptr<Application>& app, const std::shared_ptr<Workbook>& wb) {
    auto vbe = app->VBE();
    vbe->VBProjects()->Add(wb->VBProject());
    if (vbe->VBProjects()->Count() == 1) vbe->Set_ActiveVBProject(wb->VBProject());
    vbe->Sync_Windows();
    app->Workbooks()->Add_Open(wb);
    if (app->Workbooks()->Count() == 1) app->Set_ActiveWorkbook(wb);
}

std::string Native_Folder(std::wstring_view folder) {
    std::string root = vb::Native_Path(folder);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) vb::Raise(k_Err, std::wstring(folder) + L": no such folder");
    return root;
}

bool Is_Book_Folder(const fs::path& dir) {
    std::error_code ec;
    return Has_Book_Ext(vb::From_Utf8(dir.filename().string())) || fs::exists(dir / vb::To_Utf8(Manifest_Name), ec);
}

}  // namespace

namespace {
// Gives the pages of the heap that the reading of the files left free back to the system: the texts
// decoded and the plan are freed in pieces of every size, which the analysis that follows does not
// take again, so that they would otherwise stay resident beside its own.
void Give_Back_Freed() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
}  // namespace

std::shared_ptr<Workbook> Open_Workbook_Folder(const std::shared_ptr<Application>& app, std::wstring_view folder,
                                               std::vector<std::wstring>* warnings) {
    std::string root = Native_Folder(folder);
    std::vector<std::wstring> notes;
    std::shared_ptr<Workbook> wb;
    {
        Book_Plan p;
        Plan_Book(p, root, L"", notes);
        Check_Not_Open(app, p);
        wb = Build_Book(app, p);
    }
    Give_Back_Freed();
    Register_Book(app, wb);
    if (warnings) warnings->insert(warnings->end(), notes.begin(), notes.end());
    return wb;
}

std::vector<std::shared_ptr<Workbook>> Open_Workbook_Tree(const std::shared_ptr<Application>& app, std::wstring_view folder,
                                                          std::vector<std::wstring>& warnings) {
    std::string root = Native_Folder(folder);
    if (Is_Book_Folder(root)) return {Open_Workbook_Folder(app, folder, &warnings)};
    // Workbook folders anywhere below (hidden folders skipped, none looked for inside another).
    std::vector<std::string> books;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_directory(ec)) continue;
        std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf[0] == '.') {
            it.disable_recursion_pending();
        } else if (Is_Book_Folder(it->path())) {
            books.push_back(it->path().string());
            it.disable_recursion_pending();
        }
    }
    if (books.empty()) return {Open_Workbook_Folder(app, folder, &warnings)};
    std::sort(books.begin(), books.end(), [](const std::string& a, const std::string& b) {
        return vb::Collate(vb::From_Utf8(a), vb::From_Utf8(b)) < 0;
    });
    std::vector<std::wstring> notes;
    for (const auto& [rel, found] : Find_Module_Files(root)) {
        const std::string& native = found;  // a lambda may not capture a structured binding in every compiler
        bool inside = std::any_of(books.begin(), books.end(), [&](const std::string& b) {
            return native.size() > b.size() && native.compare(0, b.size(), b) == 0 && native[b.size()] == '/';
        });
        if (!inside) notes.push_back(rel + L": outside every workbook folder; not opened");
    }
    std::vector<Book_Plan> plans(books.size());
    for (size_t i = 0; i < books.size(); ++i) {
        std::wstring shown = vb::From_Utf8(fs::relative(books[i], root).string());
        std::replace(shown.begin(), shown.end(), L'/', L'\\');
        Plan_Book(plans[i], books[i], shown, notes);
        Check_Not_Open(app, plans[i]);
    }
    std::vector<std::shared_ptr<Workbook>> out;
    for (auto& p : plans) out.push_back(Build_Book(app, p));
    for (const auto& wb : out) Register_Book(app, wb);
    warnings.insert(warnings.end(), notes.begin(), notes.end());
    return out;
}

long Save_Workbook_Folder(const std::shared_ptr<Workbook>& wb, bool all) {
    auto project = wb->VBProject();
    if (!project) return 0;
    const std::wstring win_root = vb::Win_Path(wb->Folder);
    struct Out {
        std::shared_ptr<vbe::VBComponent> comp;
        std::wstring path;
        std::string bytes;
        std::wstring text;
        vb::Enc_Kind kind;
    };
    std::vector<Out> outs;
    // What each file will decide when the folder is opened again: a file written for what its new
    // bytes are, another for what its bytes were when it was read.
    vb::Enc_Evidence evidence;
    std::vector<std::shared_ptr<vbe::VBComponent>> kept;  // on disk and not written
    for (const auto& c : *vbe::sim::Components(*project)) {
        auto cm = c->CodeModule();
        const vbe::Source_File& src = vbe::sim::Source(*c);
        const bool on_disk = !src.path.empty();
        if (!vbe::sim::Dirty(*cm) && !(all && on_disk)) {
            if (on_disk) {
                evidence.Add(src.enc_kind);
                kept.push_back(c);
            }
            continue;
        }
        const vb::Text_Enc enc = src.encoding;
        std::wstring text = vbe::sim::Saved_Text(*c);
        const vb::Cp932_Codes codes = vb::Cp932_Codes_For(text, src.codes);
        std::string bytes = vb::Encode_Enc(text, enc, &codes);
        if (vb::Decode_Enc(bytes, enc) != text) {
            // Name the first line that the encoding cannot hold; nothing has been written yet.
            for (long l = 1; l <= cm->CountOfLines(); ++l) {
                const std::wstring_view line = cm->Line(l);
                if (vb::Decode_Enc(vb::Encode_Enc(line, enc), enc) != line)
                    vb::Raise(k_Err, c->Name() + L"(" + std::to_wstring(l) + L"): characters that " + vb::Enc_Name(enc) +
                                         L" cannot hold");
            }
            vb::Raise(k_Err, c->Name() + L": a name that " + std::wstring(vb::Enc_Name(enc)) + L" cannot hold");
        }
        // Code lines that read like the file's header or its hidden attribute lines would be taken for
        // them when the file is read again, and leave the code.
        {
            vbe::Module_Text back;
            vbe::Text_Error err;
            if (!vbe::Parse_Module_Text(std::wstring(text), back, err) || back.head.size() != src.head.size() ||
                back.hidden.size() != vbe::sim::Hidden_Lines(*cm).size())
                vb::Raise(k_Err, c->Name() + L": lines of its code read like the file's header or attribute lines and would "
                                             L"not read back as code; nothing was saved");
        }
        const vb::Enc_Kind kind = vb::Enc_Kind_Of(bytes);
        evidence.Add(kind);
        std::wstring path = on_disk ? src.path : vb::Fso::BuildPath(win_root, c->Name() + L"." + vbe::Export_Extension(c->Type()));
        outs.push_back(Out{c, std::move(path), std::move(bytes), std::move(text), kind});
    }
    const bool cp932_again = evidence.Cp932_Files();
    long utf8_votes = 0, cp932_votes = 0;
    auto vote = [&](vb::Enc_Kind kind) {
        bool ambiguous = false;
        const vb::Text_Enc e = vb::Enc_Of_Kind(kind, vb::Text_Enc::Cp932, cp932_again, &ambiguous);
        if (!ambiguous) ++(e == vb::Text_Enc::Cp932 ? cp932_votes : utf8_votes);
    };
    for (const auto& c : kept) vote(vbe::sim::Source(*c).enc_kind);
    for (const auto& o : outs) vote(o.kind);
    // Every file must read back as its text when the folder is opened again, also a file not
    // written whose bytes read either way and follow the other files.
    const vb::Text_Enc again_vote = utf8_votes > cp932_votes ? vb::Text_Enc::Utf8 : vb::Text_Enc::Cp932;
    for (const auto& o : outs) {
        const vb::Text_Enc again = vb::Enc_Of_Kind(o.kind, again_vote, cp932_again);
        if (vb::Decode_Enc(o.bytes, again) != o.text)
            vb::Raise(k_Err, o.comp->Name() + L": written in " + vb::Enc_Name(vbe::sim::Source(*o.comp).encoding) +
                                 L", the text would read back as " + vb::Enc_Name(again) + L" and change; nothing was saved");
    }
    for (const auto& c : kept) {
        const vbe::Source_File& src = vbe::sim::Source(*c);
        if (src.enc_kind == vb::Enc_Kind::Ascii) continue;  // reads the same whatever the others decide
        const vb::Text_Enc again = vb::Enc_Of_Kind(src.enc_kind, again_vote, cp932_again);
        if (again != src.encoding)
            vb::Raise(k_Err, c->Name() + L": its file reads as " + vb::Enc_Name(src.encoding) + L" or " + vb::Enc_Name(again) +
                                 L" and follows the project's other files; saved, they would make it read back as " +
                                 vb::Enc_Name(again) + L" and change; nothing was saved");
    }
    // Every file can be written, and there is room for all of them, before any is written. Every file
    // that cannot be written is named, one line each.
    std::wstring refused;
    for (const auto& o : outs) {
        try {
            vb::Check_Write(o.path, static_cast<int64_t>(o.bytes.size()));
        } catch (const vb::Vb_Error& e) {
            refused += (refused.empty() ? L"" : L"\n") + o.path + L": " + e.Description + L" (error " + std::to_wstring(e.Number) + L")";
        }
    }
    if (!refused.empty()) vb::Raise(k_Err, refused + L"; nothing was saved");
    std::map<uint64_t, std::pair<int64_t, int64_t>> room;  // device -> bytes needed, bytes free
    for (const auto& o : outs) {
        uint64_t device = 0;
        const int64_t free = vb::Free_Bytes(o.path, &device);
        if (free < 0) continue;
        auto& r = room.emplace(device, std::make_pair(int64_t{0}, free)).first->second;
        r.first += static_cast<int64_t>(o.bytes.size());
        if (r.first > r.second)
            vb::Raise(k_Err, o.path + L": the disk is full (" + std::to_wstring(r.second) + L" bytes free, " +
                                 std::to_wstring(r.first) + L" needed) (error 61); nothing was saved");
    }
    // Each file is written whole or not at all; one that fails or was changed by another program
    // since it was read does not stop the others.
    std::vector<std::wstring> failed;
    long written = 0;
    for (auto& o : outs) {
        vbe::Source_File& src = vbe::sim::Source(*o.comp);
        const std::string native = vb::Native_Path(o.path);
        auto error = [&](const std::wstring& path, const vb::Vb_Error& e) {
            failed.push_back(path + L": " + e.Description + L" (error " + std::to_wstring(e.Number) + L")");
        };
        std::string old, back;
        vbe::Source_File::Stamp now;
        try {
            if (vb::Fso::FileExists(o.path)) {
                old = vb::Read_All_Bytes(o.path);
                now = Stamp_Of(native, old);
            }
        } catch (const vb::Vb_Error& e) {
            error(o.path, e);
            continue;
        }
        if (!(now == src.stamp)) {
            // Another program changed (or made, or removed) the file: its version stays, the
            // edited module goes beside it.
            const std::wstring beside = o.path + L".quillet";
            try {
                vb::Write_All_Bytes(beside, o.bytes);
                failed.push_back(o.path + L": changed by another program since it was read; that version is kept, the edited module was written to " +
                                 beside);
            } catch (const vb::Vb_Error& e) {
                failed.push_back(o.path + L": changed by another program since it was read; that version is kept, and " + beside +
                                 L" could not be written: " + e.Description + L" (error " + std::to_wstring(e.Number) + L")");
            }
            continue;
        }
        try {
            vb::Write_All_Bytes(o.path, o.bytes);
            back = vb::Read_All_Bytes(o.path);
        } catch (const vb::Vb_Error& e) {
            error(o.path, e);
            continue;
        }
        // Read what was written: a file that does not come back as its bytes is put back as it was.
        if (back != o.bytes) {
            vb::On_Error_Resume([&] {
                if (now.exists) vb::Write_All_Bytes(o.path, old);
                else vb::Fso::DeleteFile(o.path);
            });
            failed.push_back(o.path + L": the file did not read back as what was written; the old file is kept");
            continue;
        }
        src.path = o.path;
        src.stamp = Stamp_Of(native, o.bytes);
        src.enc_kind = o.kind;
        // The next save starts from the file as written.
        if (src.encoding == vb::Text_Enc::Cp932) src.codes = vb::Cp932_Lines_Of(o.text, vb::Cp932_Codes_Of(o.bytes));
        vbe::sim::Set_Dirty(*o.comp->CodeModule(), false);
        ++written;
    }
    written += Save_Form_Files(wb, failed);
    if (!failed.empty()) {
        std::wstring what;
        for (const auto& f : failed) what += (what.empty() ? L"" : L"\n") + f;
        vb::Raise(k_Err, what);
    }
    return written;
}

std::vector<std::wstring> Save_Beside(const std::shared_ptr<Workbook>& wb) {
    std::vector<std::wstring> out;
    auto project = wb->VBProject();
    if (!project) return out;
    for (const auto& c : *vbe::sim::Components(*project)) {
        if (!vbe::sim::Dirty(*c->CodeModule())) continue;
        const vbe::Source_File& src = vbe::sim::Source(*c);
        const std::wstring text = vbe::sim::Saved_Text(*c);
        vb::Text_Enc enc = src.encoding;
        const vb::Cp932_Codes codes = vb::Cp932_Codes_For(text, src.codes);
        std::string bytes = vb::Encode_Enc(text, enc, &codes);
        if (vb::Decode_Enc(bytes, enc) != text) bytes = vb::Encode_Enc(text, enc = vb::Text_Enc::Utf8_Bom);
        const std::wstring file = !src.path.empty() ? src.path
                                                    : vb::Fso::BuildPath(vb::Win_Path(wb->Folder),
                                                                         c->Name() + L"." + vbe::Export_Extension(c->Type()));
        const std::wstring beside = file + L".quillet";
        try {
            vb::Write_All_Bytes(beside, bytes);
            out.push_back(c->Name() + L": written to " + beside + (enc != src.encoding ? L" in " + std::wstring(vb::Enc_Name(enc)) : L""));
        } catch (const vb::Vb_Error& e) {
            out.push_back(c->Name() + L": " + beside + L" could not be written: " + e.Description + L" (error " +
                          std::to_wstring(e.Number) + L")");
        }
    }
    return out;
}

}  // namespace office
