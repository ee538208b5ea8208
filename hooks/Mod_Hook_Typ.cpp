// State of the typing aids: the recorded shorthand line and the results of the last look-up.
#include "hooks/Mod_Hook_Typ.h"

#include "runtime/Vb_State.h"

namespace Mod_Hook {

namespace {
struct Typ_Sta {
    std::wstring EdtLin, EdtNo;
    std::wstring CrtMdl, CrtPrc;
    long CrtLin = 0, CrtCol = 0;
    std::wstring SelWrd, SelTal, SelQua;
    bool SubLin = false, SrcCal = false;
    std::wstring SelKnd, DefTxt, DefMdl, DefPrc;
    long DefLin = 0, DefScp = -1;
    vb::Collection<std::wstring> DefCol, DefTbl;
};
Typ_Sta t;
vb::State_Reset reg_(L"Mod_Hook_Typ", &Rst_Typ_Sta);
}  // namespace

std::wstring& MPs_EdtLin = t.EdtLin;
std::wstring& MPs_EdtNo = t.EdtNo;
std::wstring& MPs_CrtMdl = t.CrtMdl;
std::wstring& MPs_CrtPrc = t.CrtPrc;
long& MPs_CrtLin = t.CrtLin;
long& MPs_CrtCol = t.CrtCol;
std::wstring& MPs_SelWrd = t.SelWrd;
std::wstring& MPs_SelTal = t.SelTal;
std::wstring& MPs_SelQua = t.SelQua;
bool& MPs_SubLin = t.SubLin;
bool& MPs_SrcCal = t.SrcCal;
std::wstring& MPs_SelKnd = t.SelKnd;
std::wstring& MPs_DefTxt = t.DefTxt;
std::wstring& MPs_DefMdl = t.DefMdl;
std::wstring& MPs_DefPrc = t.DefPrc;
long& MPs_DefLin = t.DefLin;
long& MPs_DefScp = t.DefScp;
vb::Collection<std::wstring>& MPs_DefCol = t.DefCol;
vb::Collection<std::wstring>& MPs_DefTbl = t.DefTbl;

void Rst_Typ_Sta() {
    t = Typ_Sta{};
}

}  // namespace Mod_Hook
