// The reference chart's state that outlives its window: the charted procedure, whether the chart
// shows a reference, the saved expansion, and the options the window's controls set (compact
// display, display depth, detail view), which start at 1, 0 and 1 and are not saved with the
// settings. Only the chart reads them; the new-chart request MMn_CrtReq and the tree-event guard
// MMn_TreFlg are core state, since the menus and the window opener fill them.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Mod_Chart {

struct Crt_Sta {
    std::wstring CrtMdl;                     // module of the charted procedure; empty: nothing charted
    std::wstring CrtMem;                     // the charted procedure (in the unreferenced list: the last listed)
    bool CrtRef = false;                     // the chart shows at least one referenced procedure
    long CrtCmp = 1;                         // compact display
    long CrtLvl = 0;                         // display depth: 0 all levels, n levels
    long CrtInf = 1;                         // detail view shown
    std::optional<std::vector<long>> CrtExp; // indexes of the expanded nodes, saved around a rebuild
    long CrtSel = 0;                         // index of the node selected when they were saved
};
extern Crt_Sta Crt;

inline std::wstring& MMn_CrtMdl = Crt.CrtMdl;
inline std::wstring& MMn_CrtMem = Crt.CrtMem;
inline bool& MMn_CrtRef = Crt.CrtRef;
inline long& MMn_CrtCmp = Crt.CrtCmp;
inline long& MMn_CrtLvl = Crt.CrtLvl;
inline long& MMn_CrtInf = Crt.CrtInf;
inline std::optional<std::vector<long>>& MMn_CrtExp = Crt.CrtExp;
inline long& MMn_CrtSel = Crt.CrtSel;

void Rst_Mod_Sta();

}  // namespace Mod_Chart
