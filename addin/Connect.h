// The add-in class the editor creates through the library's class factory (addin/Dll_Entry.cpp) and
// calls through its connection interface. One instance lives from connection to disconnection.
//
// The class is written in several files: Connect.cpp holds connection, start-up, shut-down and the
// failure report; Connect_Menu.cpp builds and removes the command bars and binds their controls;
// Connect_Click.cpp holds the click handler of every bound control.
#pragma once
#include <memory>
#include <string>

#include "platform/vbe/Addin.h"
#include "platform/vbe/Command_Bars.h"

class Connect final : public vbe::IDTExtensibility2 {
public:
    Connect();
    ~Connect() override;
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    // ---- connection, start-up and shut-down (Connect.cpp) -------------------------------------
    void OnConnection(const std::shared_ptr<vbe::VBE>& Application, vbe::ext_ConnectMode ConnectMode,
                      const std::shared_ptr<vbe::AddIn>& AddInInst) override;
    void OnDisconnection(vbe::ext_DisconnectMode RemoveMode) override;
    void OnBeginShutdown() override;



    // ---- command bars and click handlers (Connect_Menu.cpp, Connect_Click.cpp) ----------------
    // Builds the Tools entry, the "Code Window" entries, the add-in's four bars and the hooks on six
    // of the editor's own controls, after removing what an earlier connection left. On failure it
    // tells the user and the add-in unloads itself.
    void Add_Menu();
    // Removes the Tools entry, the "Code Window" entries and the add-in's bars (errors ignored, each
    // step on its own) and enables "Code Window" again; the disconnection calls it.
    void Del_Menu();



private:
    // ---- command bars and click handlers (Connect_Menu.cpp, Connect_Click.cpp) ----------------
    using Cbr_Ctl = std::shared_ptr<vbe::CommandBarControl>;
    using Cbr_Evt = std::shared_ptr<vbe::CommandBarEvents>;
    using Clk_Fn = void (Connect::*)(const Cbr_Ctl&, bool&, bool&);
    struct Mnu_Ent;  // one control of a bar as Add_Menu builds it

    Cbr_Ctl Add_Control(vbe::CommandBarControls& bar, const std::wstring& caption, long type, long position,
                        long face, bool visible);
    void Add_Mnu_Ent(vbe::CommandBarControls& bar, const Mnu_Ent* first, const Mnu_Ent* last, bool at_top);
    void Bnd_Clk(const Cbr_Ctl& control, Cbr_Evt Connect::*source, Clk_Fn handler);
    void Bnd_Bin_Ctl();

    // The click event source of every bound control, held for the whole connection; the handler of
    // a source is named after it with "_Click".
    // Tools menu
    Cbr_Evt CEv_MN_T;
    // "Code Window" context menu
    Cbr_Evt CEd_SN_1, CEd_SQ_1, CEd_MN_1, CEd_MN_2, CEd_MN_3, CEd_MN_5, CEd_MN_4, CEd_HS_1;
    // its pop-up "その他の機能...(&7)"
    Cbr_Evt CEP_CT_1, CEP_CT_7, CEP_CT_9, CEP_CT_V, CEP_CT_8, CEv_CE_7, CEv_CE_2, CEv_CE_1, CEv_CE_3,
        CEv_CW_5, CEv_CW_2, CEv_CW_1, CEP_OP_1, CTE_CH_2;
    // support pop-up
    Cbr_Evt CEv_OP_1, CEv_CL_1, CEv_EL_1, CEv_CH_2;
    // toolbar
    Cbr_Evt CTE_HS_1, CTE_CM_2, CTE_CT_1, CTE_CT_2, CTE_CT_3, CTE_CT_4, CTE_CT_9, CTE_CT_V, CTE_CT_7,
        CTE_CT_8, CTE_CT_5, CTE_CT_6, CTE_CM_3, CTE_CM_4, CTE_CM_5, CTE_CE_6, CTE_CE_7, CTE_CE_2, CTE_CE_1,
        CTE_CE_3, CTE_CW_2, CTE_CW_5, CTE_CW_4, CTE_CW_1, CTE_CE_5, CTE_CE_8, CTE_CE_4, CYH_An_T, CTE_OP_1,
        CTE_CH_1;
    // window pop-up
    Cbr_Evt CTS_CM_2, CTS_CT_1, CTS_CT_2, CTS_CT_3, CTS_CT_4, CTS_CT_7, CTS_CT_9, CTS_CT_V, CTS_CT_8,
        CTS_CT_5, CTS_CT_6, CTS_CT_A, CTS_CT_B, CTS_CT_C, CTS_CT_D, CTS_CT_E;
    // help pop-up
    Cbr_Evt CEv_HP_3, CEv_HP_1, CEv_HP_2;
    // the editor's own controls
    Cbr_Evt CTS_Ev_1, CED_Ct_2, CED_Ps_2, CED_Ct_1, CEd_CM_1, CEd_CM_2;

    // Tools menu
    void CEv_MN_T_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // "Code Window" context menu
    void CEd_SN_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_SQ_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_MN_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_MN_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_MN_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_MN_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_MN_4_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_HS_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // its pop-up "その他の機能...(&7)"
    void CEP_CT_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEP_CT_7_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEP_CT_9_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEP_CT_V_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEP_CT_8_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CE_7_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CE_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CE_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CE_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CW_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CW_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CW_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEP_OP_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CH_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // support pop-up
    void CEv_OP_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CL_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_EL_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_CH_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // toolbar
    void CTE_HS_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CM_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_4_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_9_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_V_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_7_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_8_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CT_6_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CM_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CM_4_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CM_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_6_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_7_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CW_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CW_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CW_4_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CW_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_8_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CE_4_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CYH_An_T_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_OP_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTE_CH_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // window pop-up
    void CTS_CM_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_4_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_7_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_9_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_V_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_8_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_5_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_6_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_A_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_B_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_C_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_D_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CTS_CT_E_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // help pop-up
    void CEv_HP_3_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_HP_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEv_HP_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    // the editor's own controls
    void CTS_Ev_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CED_Ct_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CED_Ps_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CED_Ct_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_CM_1_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
    void CEd_CM_2_Click(const Cbr_Ctl& Ctrl, bool& handled, bool& CancelDefault);
};
