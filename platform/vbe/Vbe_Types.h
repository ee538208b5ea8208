// Constants and forward declarations of the editor's object model. Every object is held by
// std::shared_ptr, as the editor's objects are reference-counted; an object keeps only weak links
// to its parent, so releasing the editor releases everything.
#pragma once
#include <memory>

#include "runtime/Item_List.h"
#include "runtime/Vb_Obj.h"

namespace vbe {

class VBE;
class VBProjects;
class VBProject;
class VBComponents;
class VBComponent;
class CodeModule;
class CodePane;
class CodePanes;
class Window;
class Windows;
class References;
class Reference;
class Designer;
class Control;
class Events;
class CommandBars;
class CommandBar;
class CommandBarControls;
class CommandBarControl;
class CommandBarEvents;
class Addins;
class AddIn;

namespace sim {
// The driver (platform/vbe/Vbe_Sim.h) reaches what the editor does itself through this.
struct Access;
}  // namespace sim

// Component types (vbext_ComponentType).
enum vbext_ComponentType : long {
    vbext_ct_StdModule = 1,
    vbext_ct_ClassModule = 2,
    vbext_ct_MSForm = 3,
    vbext_ct_ActiveXDesigner = 11,
    vbext_ct_Document = 100,
};

// Procedure kinds (vbext_ProcKind), numbered as the editor numbers them.
enum vbext_ProcKind : long {
    vbext_pk_Proc = 0,
    vbext_pk_Let = 1,
    vbext_pk_Set = 2,
    vbext_pk_Get = 3,
};

// Window types (vbext_WindowType).
enum vbext_WindowType : long {
    vbext_wt_CodeWindow = 0,
    vbext_wt_Designer = 1,
    vbext_wt_Browser = 2,
    vbext_wt_Watch = 3,
    vbext_wt_Locals = 4,
    vbext_wt_Immediate = 5,
    vbext_wt_ProjectWindow = 6,
    vbext_wt_PropertyWindow = 7,
    vbext_wt_Find = 8,
    vbext_wt_FindReplace = 9,
    vbext_wt_Toolbox = 10,
    vbext_wt_LinkedWindowFrame = 11,
    vbext_wt_MainWindow = 12,
    vbext_wt_FormLayout = 13,  // the stand-in's number for the form-layout window
    vbext_wt_ToolWindow = 15,
};

// Window states (vbext_WindowState).
enum vbext_WindowState : long {
    vbext_ws_Normal = 0,
    vbext_ws_Minimize = 1,
    vbext_ws_Maximize = 2,
};

// Project protection and mode.
enum vbext_ProjectProtection : long { vbext_pp_none = 0, vbext_pp_locked = 1 };
enum vbext_VBAMode : long { vbext_vm_Run = 0, vbext_vm_Break = 1, vbext_vm_Design = 2 };

// Code pane views.
enum vbext_CodePaneview : long { vbext_cv_ProcedureView = 0, vbext_cv_FullModuleView = 1 };

// Connect and disconnect modes of the add-in connection.
enum ext_ConnectMode : long {
    ext_cm_AfterStartup = 0,
    ext_cm_Startup = 1,
    ext_cm_External = 2,
    ext_cm_CommandLine = 3,
};
enum ext_DisconnectMode : long { ext_dm_HostShutdown = 0, ext_dm_UserClosed = 1 };

// Errors the editor raises, besides the runtime's standard numbers.
enum : long {
    vbeErrProcNotFound = 35,        // "Sub or Function not defined": no procedure of that name and kind
    vbeErrNameConflict = 32813,     // a component of that name exists already
    vbeErrProjectLocked = 50289,    // the project is locked for viewing
};

// The editor's collections: 9 for an index out of range or a missing name, 32813 for a name in use.
// Names compare as identifiers: the case of ASCII letters is ignored, full-width letters are others.
inline constexpr vb::List_Errors k_editor_list_errors{vb::vbErrSubscript, nullptr, vb::vbErrSubscript, nullptr,
                                                      vbeErrNameConflict, nullptr, vb::Key_Fold::Ascii_Case};
// The command bars' collections raise 5 for all three.
inline constexpr vb::List_Errors k_bar_list_errors{vb::vbErrInvalidCall, nullptr, vb::vbErrInvalidCall, nullptr,
                                                   vb::vbErrInvalidCall, nullptr};

}  // namespace vbe
