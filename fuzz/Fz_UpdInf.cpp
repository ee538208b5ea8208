// The per-project file "<project>.PMH" (CP932, CR LF). The bytes are read into the store and the
// histories; every number a record holds must then read without an error, and the text a save
// writes must read back without a damaged line and give the same text again.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"

namespace qf {

namespace {

// The store and the histories empty, as before a load.
void Clr_Upd() {
    using namespace Mod_Main;
    Mod_Ref::Int_Anl_Res(true);
    MMn_ExpCmd.clear();
    MMn_DifFdr.clear();
    for (auto* c : {&Mdl_Upd_Col, &Prc_Upd_Col, &Prc_His_Col, &ExpCol, &Crt_His_Col, &Ctl_His_Col}) c->Clear();
    for (auto& c : Src_Wrd_His) c.Clear();
}

}  // namespace

void Fz_UpdInf(std::string_view data) {
    // The load decodes line by line: it must take what the decoded text gives.
    Clr_Upd();
    long bad_byt = 0;
    Expect_Err([&] { bad_byt = Mod_SysInf::Rea_UpdInf_Byt(data); }, {});
    const std::wstring from_bytes = Mod_SysInf::Put_UpdInf_Txt();
    Clr_Upd();
    const std::wstring text = vb::From_Cp932(data);
    long bad_txt = 0;
    Expect_Err([&] { bad_txt = Mod_SysInf::Rea_UpdInf_Txt(text); }, {});
    Check(bad_byt == bad_txt, "the bytes read with " + std::to_string(bad_byt) + " damaged lines, the text with " +
                                  std::to_string(bad_txt));
    Check(Mod_SysInf::Put_UpdInf_Txt() == from_bytes, "the bytes and their text read into different stores");
    for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl) {
        for (const std::wstring& r : e.Mem) Expect_Err([&] { Mod_Ref::Set_Mem_Inf(r); }, {});
        for (const std::wstring& r : e.Def) Expect_Err([&] { Mod_Ref::Set_VCs_Inf(r); }, {});
    }
    const std::wstring once = Mod_SysInf::Put_UpdInf_Txt();
    Check(vb::From_Cp932(vb::To_Cp932(once)) == once, "the written text does not survive CP932");
    Clr_Upd();
    long bad = 0;
    Expect_Err([&] { bad = Mod_SysInf::Rea_UpdInf_Txt(once); }, {});
    Check(bad == 0, "the file the add-in writes reads with " + std::to_string(bad) + " damaged lines");
    const std::wstring twice = Mod_SysInf::Put_UpdInf_Txt();
    Check(twice == once, "saved, loaded and saved again, the file changes:\n" + Show(once) + "\n---\n" + Show(twice));
}

}  // namespace qf
