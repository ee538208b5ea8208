// The core's start-up and connection: the start-up resources (folders, settings, keyword
// dictionaries, UI font, line metrics), the file service on the data folder, the binding to an editor
// and the refusal. The rest of the core is in parts that a file includes as it needs them: the error
// trap (Mod_Main_Err.h), the links to the layers above (Mod_Main_Lnk.h), the state (Mod_Main_Sta.h).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vbe {
class VBE;
}
namespace forms {
class Form;
}

namespace Mod_Main {

// ---- Start-up resources -----------------------------------------------------------------------
inline constexpr long App_Major = 1;       // program version of this add-in library
inline constexpr long App_Minor = 0;
inline constexpr long App_Revision = 0;

// The lines of an "ANSI" text file as line input reads them: each ended by CR LF or a lone CR, a
// last line without its end included; at most max_lines of them (-1: all). With max_chars (-1: no
// bound), a line longer than that is passed over unread, and the number (1-based, in the file) of the
// first line passed over goes to *long_line (0: none). The file is read a piece at a time: what is
// kept is what is returned.
std::vector<std::wstring> Get_Fil_Lin(const std::wstring& path, long max_lines = -1, long max_chars = -1,
                                      long* long_line = nullptr);
// The most lines of the keyword list read (VQ-KWd.txt): the editor's own keywords are about a hundred.
inline constexpr long KWd_Max_Lin = 10000;
// Reads the screen's twips per pixel into MMn_TPPX and MMn_TPPY.
void Set_Scr_TPP();
// Creates the data folders, loads the settings (reset after a program update) and copies the
// missing default files; returns the message to show before unloading, or "" to go on.
std::wstring Chk_Ctl_Fdr();
// Keyword dictionaries, separators, cursors, help file path, tool-window collection.
void Main_Init();
// The UI font, probed with the form's label FLb_FntNm.
void Set_Sys_Fnt(forms::Form& frm);
// The line metrics of the code-view and reference-tree fonts, measured with a label "TextHeight"
// that it adds to the form (so once per loaded form).
void Set_Drw_Inf(forms::Form& frm);

// Line-metric corrections in pixels of "VQ-LPt.txt" for the current fonts: T for the code-view
// font, C for the reference-tree font; 0 when no line matches or the file is missing.
struct Drw_Cor {
    long T = 0;
    long C = 0;
};
Drw_Cor Get_Drw_Cor();

// File service on the data folder: mode 1 reads `name` into `text`, 2 writes `text`, 3 deletes.
bool Srv_Fil_Ctl(long mode, const std::wstring& name, std::wstring& text);

// ---- Connection -------------------------------------------------------------------------------
// The edition caption of the add-in library by its file name without extension ("ZunExl" gives
// "Zun/Excel"); "" for a name outside the edition table.
std::wstring Get_Prd_Nam(const std::wstring& library);
// Binds the add-in to an editor as the connection does before anything else: the editor object,
// the add-in's programmatic identifier, the editor's main window, the edition caption by the
// library's file name, the edition id "ZunExl" and the host name "Excel". The connection, the host
// program's direct requests, the tests and the benchmarks all attach the add-in through it.
void Bnd_Edt(const std::shared_ptr<vbe::VBE>& editor, const std::wstring& library = L"ZunExl",
             const std::wstring& prog_id = L"ZunExl.Connect");
// The Windows version into MMn_OSVer: major and minor as decimal text, the service-pack text up to
// its first NUL (empty when the text is empty).
void Set_OS_Ver();
// The refusal: shows `text` (when not empty) with the unload notice, starts the one-second
// self-unload timer of the editor hooks and sets MMn_UnlFlg.
void Sys_Err_Prc(const std::wstring& text);

}  // namespace Mod_Main
