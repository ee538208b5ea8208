#include "codetools/Frm_Diff_Snp.h"


#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "platform/vbe/Vb_Project.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"

namespace Frm_Diff_Snp {

namespace {

std::shared_ptr<vbe::VBComponents> Snp_Cmps() { return Mod_Sub::Act_Prj()->VBComponents(); }

// A snapshot keeps every character: CP932 where that holds the code, else UTF-8 behind a byte-order
// mark, which the reading side takes as the sign of UTF-8.
// (A character CP932 lacks becomes "?" or the bytes of a look-alike, "—" those of "―": code that
// is not all ASCII is read back to tell.)
std::string Snp_Bytes(const std::wstring& code) {
    std::string bytes;
    if (vb::To_Cp932_Append(bytes, code)) return bytes;  // all ASCII
    if (vb::From_Cp932_Bulk(bytes) != code) bytes = vb::Encode_Enc(code, vb::Text_Enc::Utf8_Bom);
    return bytes;
}

std::wstring Get_Snp(const std::wstring& path) {
    const std::string bytes = vb::Read_All_Bytes(path);
    return bytes.starts_with("\xEF\xBB\xBF") ? vb::Decode_Enc_Bulk(bytes, vb::Text_Enc::Utf8_Bom) : vb::From_Cp932_Bulk(bytes);
}

}  // namespace

namespace {

// The snapshot file's name of a component: its name and the extension of its type.
std::wstring Snp_Nam(const std::wstring& component) {
    return component + Mod_Sub::Set_Mdl_PFx(Snp_Cmps()->Item(component)->Type());
}

}  // namespace

std::wstring Snp_Pth(const std::wstring& folder, const std::wstring& component) try {
    return folder + L"\\" + Snp_Nam(component);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Snp_Pth");
}

// place: Sav_Dif_Cod, whose step it is
void Sav_Snp(const std::wstring& folder, const std::function<void(long, long)>& step) try {
    // The files go in as one batch: the folder listed once and one sync for all of them.
    vb::File_Batch batch(folder);
    try {
        for (long i = 1; i <= Snp_Cmps()->Count(); ++i) {
            const std::wstring name = Snp_Cmps()->Item(i)->Name();
            if (!Mod_Sub::Chk_Mdl_Typ(name)) continue;
            if (step) step(i, Snp_Cmps()->Count());
            batch.Write(Snp_Nam(name), Snp_Bytes(Mod_Sub::Set_Mdl_Cod(name)));
        }
    } catch (...) {
        // The files written before the failure are kept, as each would be when written alone.
        try {
            batch.Commit();
        } catch (...) {
        }
        throw;
    }
    batch.Commit();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Sav_Dif_Cod");
}

namespace {

// The snapshot at `path` (which is there) and the component's code now: true when they differ and
// the snapshot is not empty.
bool Snp_Pair_At(const std::wstring& path, const std::wstring& component, std::wstring& old_txt, std::wstring& new_txt) {
    old_txt = Get_Snp(path);
    new_txt = Mod_Sub::Set_Mdl_Cod(component);
    return !old_txt.empty() && old_txt != new_txt;
}

}  // namespace

// place: Get_Dif_Cod, whose step it is
bool Get_Snp_Pair(const std::wstring& folder, const std::wstring& component, std::wstring& old_txt,
                  std::wstring& new_txt) try {
    old_txt.clear();
    new_txt.clear();
    const std::wstring path = Snp_Pth(folder, component);
    if (!vb::Fso::FileExists(path)) return false;
    return Snp_Pair_At(path, component, old_txt, new_txt);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Get_Dif_Cod");
}

// place: Set_Dif_Mdl, whose step it is
Snp_Lst Get_Snp_Lst(const std::wstring& folder, const std::function<void(long, long)>& step) try {
    Snp_Lst out;
    for (long i = 1; i <= Snp_Cmps()->Count(); ++i) {
        const std::wstring name = Snp_Cmps()->Item(i)->Name();
        if (!Mod_Sub::Chk_Mdl_Typ(name)) continue;
        if (step) step(i, Snp_Cmps()->Count());
        const std::wstring path = Snp_Pth(folder, name);
        if (!vb::Fso::FileExists(path)) continue;
        ++out.Found;
        std::wstring old_txt, new_txt;
        if (Snp_Pair_At(path, name, old_txt, new_txt)) out.Names.push_back(name);
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Set_Dif_Mdl");
}

// place: FPc_Base_Resize, whose step it is
size_t Cod_Sig() try {
    size_t sig = 0;
    const auto mix = [&sig](size_t h) { sig ^= h + 0x9E3779B97F4A7C15ull + (sig << 6) + (sig >> 2); };
    for (long i = 1; i <= Snp_Cmps()->Count(); ++i) {
        const auto comp = Snp_Cmps()->Item(i);
        const std::wstring name = comp->Name();
        if (!Mod_Sub::Chk_Mdl_Typ(name)) continue;
        mix(std::hash<std::wstring>{}(name));
        const auto cm = comp->CodeModule();
        mix(static_cast<size_t>(cm->CountOfLines()));
        for (long l = 1; l <= cm->CountOfLines(); ++l) mix(std::hash<std::wstring_view>{}(cm->Line(l)));
    }
    return sig;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> FPc_Base_Resize");
}

}  // namespace Frm_Diff_Snp
