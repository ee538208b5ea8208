// The editor's command bars: built-in bars, menus and pop-ups found by their names and captions,
// controls added (usually as temporary controls), and click events through CommandBarEvents.
//
// A click (Execute, or the host program's click) first calls every handler bound to the control
// through VBE.Events.CommandBarEvents(control), in binding order, with (control, handled,
// CancelDefault); then, unless a handler set CancelDefault, a built-in control runs its command.
// A handler lives as long as the CommandBarEvents object that holds it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Vbe_Types.h"

namespace vbe {

enum MsoControlType : long { msoControlButton = 1, msoControlPopup = 10 };
enum MsoBarType : long { msoBarTypeNormal = 0, msoBarTypeMenuBar = 1, msoBarTypePopup = 2 };
enum MsoBarPosition : long {
    msoBarLeft = 0,
    msoBarTop = 1,
    msoBarRight = 2,
    msoBarBottom = 3,
    msoBarFloating = 4,
    msoBarPopup = 5,
    msoBarMenuBar = 6,
};
enum MsoButtonState : long { msoButtonUp = 0, msoButtonDown = -1 };

class CommandBarEvents {
public:
    using Click_Fn =
        std::function<void(const std::shared_ptr<CommandBarControl>& control, bool& handled, bool& CancelDefault)>;
    explicit CommandBarEvents(std::weak_ptr<CommandBarControl> control) : control_(std::move(control)) {}
    // The handler of the Click event (one per event source, as a WithEvents variable has one).
    void Set_Click(Click_Fn fn) { click_ = std::move(fn); }
    const Click_Fn& Click() const { return click_; }
    std::shared_ptr<CommandBarControl> Control() const { return control_.lock(); }

private:
    std::weak_ptr<CommandBarControl> control_;
    Click_Fn click_;
};

class CommandBarControl : public std::enable_shared_from_this<CommandBarControl> {
public:
    CommandBarControl(std::weak_ptr<vbe::CommandBar> parent, MsoControlType type);
    CommandBarControl(const CommandBarControl&) = delete;
    CommandBarControl& operator=(const CommandBarControl&) = delete;

    MsoControlType Type() const { return type_; }
    long Id() const { return id_; }  // 1 for a custom control
    bool BuiltIn() const { return !command_.empty(); }
    bool Temporary() const { return temporary_; }
    std::wstring Caption() const { return caption_; }
    void Set_Caption(std::wstring_view c) { caption_ = c; }
    std::wstring Tag() const { return tag_; }
    void Set_Tag(std::wstring_view t) { tag_ = t; }
    std::wstring TooltipText() const { return tooltip_; }
    void Set_TooltipText(std::wstring_view t) { tooltip_ = t; }
    long FaceId() const { return face_id_; }
    void Set_FaceId(long id) { face_id_ = id; }
    // Puts the clipboard's picture on the button. Raises 521 when the clipboard cannot be opened and 5
    // when it holds no picture; the button keeps its face then.
    void PasteFace();
    bool Has_Pasted_Face() const { return pasted_face_; }
    // The pasted face: width, height and pixels row by row from the top (0x00BBGGRR).
    struct Face_Img {
        int cx = 0, cy = 0;
        std::vector<uint32_t> pixels;
    };
    const Face_Img& Face() const { return face_; }
    bool Enabled() const { return enabled_; }
    void Set_Enabled(bool on) { enabled_ = on; }
    bool Visible() const { return visible_; }
    void Set_Visible(bool on) { visible_ = on; }
    bool BeginGroup() const { return begin_group_; }
    void Set_BeginGroup(bool on) { begin_group_ = on; }
    MsoButtonState State() const { return state_; }
    void Set_State(MsoButtonState s) { state_ = s; }
    long Index() const;  // 1-based position in its bar
    std::shared_ptr<vbe::CommandBar> Parent() const { return parent_.lock(); }

    // Pop-ups only (raise 438 on a button): the sub-menu and its controls.
    std::shared_ptr<vbe::CommandBar> CommandBar() const;
    std::shared_ptr<CommandBarControls> Controls() const;

    void Delete();
    // Clicks the control: handlers, then the built-in command unless cancelled. Raises 5 on a
    // control that was deleted.
    void Execute();

    // ---- stand-in ----------------------------------------------------------------------------
    const std::wstring& Command() const { return command_; }  // built-in command code, "" when custom
    void Make_Builtin(long id, std::wstring command);
    void Set_Temporary(bool t) { temporary_ = t; }
    void Bind(const std::shared_ptr<CommandBarEvents>& events) { sinks_.push_back(events); }
    bool Deleted() const { return deleted_; }
    void Mark_Deleted();
    // Makes Execute raise this error (0: work again), as a damaged editor menu does.
    void Set_Fail_Execute(long error) { fail_execute_ = error; }

private:
    std::weak_ptr<vbe::CommandBar> parent_;
    long fail_execute_ = 0;
    MsoControlType type_;
    long id_ = 1;
    std::wstring command_;
    std::wstring caption_, tag_, tooltip_;
    long face_id_ = 0;
    bool pasted_face_ = false;
    Face_Img face_;
    bool enabled_ = true, visible_ = true, begin_group_ = false, temporary_ = false, deleted_ = false;
    MsoButtonState state_ = msoButtonUp;
    std::shared_ptr<vbe::CommandBar> popup_;
    std::vector<std::weak_ptr<CommandBarEvents>> sinks_;
    friend class CommandBarControls;
};

class CommandBarControls {
public:
    explicit CommandBarControls(std::weak_ptr<CommandBar> bar) : bar_(std::move(bar)) {}
    long Count() const;
    // By 1-based position or by exact caption (the first control with it); raise 5 when missing.
    std::shared_ptr<CommandBarControl> Item(long index) const;
    std::shared_ptr<CommandBarControl> Item(std::wstring_view caption) const;
    std::shared_ptr<CommandBarControl> Find(std::wstring_view caption) const;  // nullptr when missing
    // Adds a control before position `before` (0: at the end). Type 1 or 10 (else 5).
    std::shared_ptr<CommandBarControl> Add(MsoControlType type = msoControlButton, long id = 1, long before = 0,
                                           bool temporary = false);
    std::vector<std::shared_ptr<CommandBarControl>> All() const;

private:
    std::weak_ptr<CommandBar> bar_;
};

class CommandBar : public std::enable_shared_from_this<CommandBar> {
public:
    CommandBar(std::weak_ptr<vbe::CommandBars> owner, std::wstring name, MsoBarType type, MsoBarPosition position);
    CommandBar(const CommandBar&) = delete;
    CommandBar& operator=(const CommandBar&) = delete;

    std::wstring Name() const { return name_; }
    void Set_Name(std::wstring_view n) { name_ = n; }
    MsoBarType Type() const { return type_; }
    MsoBarPosition Position() const { return position_; }
    bool BuiltIn() const { return builtin_; }
    bool Visible() const { return visible_; }
    void Set_Visible(bool on);  // raises 5 on a pop-up bar
    bool Enabled() const { return enabled_; }
    void Set_Enabled(bool on) { enabled_ = on; }
    std::shared_ptr<CommandBarControls> Controls() const;
    long Index() const;
    // The pop-up control this bar belongs to (nullptr for a top-level bar).
    std::shared_ptr<CommandBarControl> Parent_Control() const { return parent_control_.lock(); }
    // The first control (searching sub-menus too when recursive) with that tag and, when id > 0,
    // that id; nullptr when none.
    std::shared_ptr<CommandBarControl> FindControl(long type = 0, long id = 0, std::wstring_view tag = {},
                                                   bool visible_only = false, bool recursive = false) const;
    void Delete();  // raises 5 for a built-in bar
    // Shows a pop-up bar at the screen point (the stand-in records the request and returns).
    void ShowPopup(long x = -1, long y = -1);

    // ---- stand-in ----------------------------------------------------------------------------
    // The bar's controls in order. The driver reaches them as vbe::sim::Items(bar); the member stays
    // for the stand-in's own classes and for callers written before.
    vb::Item_List<std::shared_ptr<CommandBarControl>>& Items() { return items_; }
    const vb::Item_List<std::shared_ptr<CommandBarControl>>& Items() const { return items_; }
    void Set_Builtin(bool b) { builtin_ = b; }
    void Set_Parent_Control(std::weak_ptr<CommandBarControl> c) { parent_control_ = std::move(c); }
    std::shared_ptr<vbe::CommandBars> Owner() const { return owner_.lock(); }
    bool Deleted() const { return deleted_; }
    void Mark_Deleted();

private:
    std::weak_ptr<vbe::CommandBars> owner_;
    std::wstring name_;
    MsoBarType type_;
    MsoBarPosition position_;
    bool builtin_ = false, visible_ = false, enabled_ = true, deleted_ = false;
    std::weak_ptr<CommandBarControl> parent_control_;
    vb::Item_List<std::shared_ptr<CommandBarControl>> items_{k_bar_list_errors};
};

class CommandBars : public std::enable_shared_from_this<CommandBars> {
public:
    explicit CommandBars(std::weak_ptr<vbe::VBE> vbe) : vbe_(std::move(vbe)) {}
    long Count() const { return bars_.Count(); }
    // By 1-based position or by name (exact); raise 5 when missing.
    std::shared_ptr<CommandBar> Item(long index) const;
    std::shared_ptr<CommandBar> Item(std::wstring_view name) const;
    std::shared_ptr<CommandBar> Find(std::wstring_view name) const;  // nullptr when missing
    // A new bar; position msoBarPopup makes a pop-up bar. Raises 5 when a bar of that name exists.
    std::shared_ptr<CommandBar> Add(std::wstring_view name, MsoBarPosition position = msoBarTop,
                                    bool menu_bar = false, bool temporary = false);
    std::shared_ptr<CommandBarControl> FindControl(long type = 0, long id = 0, std::wstring_view tag = {},
                                                   bool visible_only = false) const;
    auto begin() const { return bars_.begin(); }
    auto end() const { return bars_.end(); }

    // ---- stand-in ----------------------------------------------------------------------------
    std::shared_ptr<vbe::VBE> VBE() const { return vbe_.lock(); }
    void Remove(const CommandBar* bar);
    // The last pop-up shown with ShowPopup ("" when none since the last call of Take_Popup).
    std::wstring Take_Popup();
    void Note_Popup(std::wstring name) { last_popup_ = std::move(name); }
    // Finds a control by a path of captions, "ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/切り取り(&T)": a bar name, then
    // captions; the accelerator marks may be left out ("ﾒﾆｭｰ ﾊﾞｰ/編集/切り取り"). nullptr when missing.
    std::shared_ptr<CommandBarControl> Find_Path(std::wstring_view path) const;

private:
    std::weak_ptr<vbe::VBE> vbe_;
    vb::Item_List<std::shared_ptr<CommandBar>> bars_{k_bar_list_errors};
    std::wstring last_popup_;
};

// Builds the editor's built-in bars and menus.
void Add_Builtin_Bars(CommandBars& bars);

}  // namespace vbe
