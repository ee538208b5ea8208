/*
 * Models the editor's menu tree and fills it with the built-in bars. Ownership runs downwards: the
 * bar list holds bars, a bar holds its controls, and a pop-up control holds the bar that is its
 * sub-menu. The links upwards are weak, so there are no ownership cycles, but code going up has to
 * allow for a parent that is gone. A click climbs from control to bar to bar list to editor, calls
 * the bound handlers and then hands the command to the editor. Deleting marks a whole subtree, so
 * references a caller still holds raise an error on later use.
 */
#include "platform/vbe/Command_Bars.h"

#include <algorithm>

#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"

namespace vbe {

// ---- CommandBarControl ---------------------------------------------------------------------------

CommandBarControl::CommandBarControl(std::weak_ptr<vbe::CommandBar> parent, MsoControlType type)
    : parent_(std::move(parent)), type_(type) {}

// The picture is gathered in a local Face_Img and moved into place last, so an error on the way
// leaves the old face as it was. Face ids are separate: neither this nor Set_FaceId touches what
// the other stores.
void CommandBarControl::PasteFace() {
    if (deleted_) vb::Raise(vb::vbErrInvalidCall);
    const win32::HBITMAP bmp = win32::Clipboard::GetData();
    if (!bmp) vb::Raise(vb::vbErrInvalidCall);
    const win32::SIZE size = win32::sim::Bitmap_Size(bmp);
    Face_Img face{size.cx, size.cy, {}};
    face.pixels = win32::sim::Bitmap_Pixels(bmp);
    // The pixels are copied by now, so the bitmap handle can go; the face keeps no GDI object.
    win32::DeleteObject(bmp);
    face_ = std::move(face);
    pasted_face_ = true;
}

// Looks the control up by identity, not by caption, since captions may repeat in a bar. Gives 0
// when the bar no longer exists.
long CommandBarControl::Index() const {
    auto bar = Parent();
    if (!bar) return 0;
    return bar->Items().Index_Where([&](const std::shared_ptr<CommandBarControl>& c) { return c.get() == this; });
}

// The type test comes before popup_ is handed out, so a button raises instead of giving a null
// bar. Controls() relies on this for its own error.
std::shared_ptr<vbe::CommandBar> CommandBarControl::CommandBar() const {
    if (type_ != msoControlPopup) vb::Raise(vb::vbErrNoMember);
    return popup_;
}

std::shared_ptr<CommandBarControls> CommandBarControl::Controls() const { return CommandBar()->Controls(); }

// BuiltIn() is derived from the command, so passing an empty one sets the id but leaves the
// control counting as custom.
void CommandBarControl::Make_Builtin(long id, std::wstring command) {
    id_ = id;
    command_ = std::move(command);
}

// Goes down through the sub-menu: the pop-up's bar marks its own controls, which come back here
// for theirs. It only sets flags; the lists keep their entries.
void CommandBarControl::Mark_Deleted() {
    deleted_ = true;
    if (popup_) popup_->Mark_Deleted();
}

// Built-in controls can be deleted too, unlike built-in bars. When the bar is already gone there
// is no list to leave, and only the marking is done.
void CommandBarControl::Delete() {
    if (deleted_) vb::Raise(vb::vbErrInvalidCall);
    auto bar = Parent();
    if (bar) bar->Items().Remove_Where([&](const std::shared_ptr<CommandBarControl>& c) { return c.get() == this; });
    Mark_Deleted();
}

// The deleted and forced-error tests come first, so in those cases no handler sees the click.
void CommandBarControl::Execute() {
    if (deleted_) vb::Raise(vb::vbErrInvalidCall);
    if (fail_execute_) vb::Raise(fail_execute_);
    // Holds the control for the whole call, as a handler may delete it and drop the list's
    // reference. It needs the control to be owned by a shared_ptr.
    auto self = shared_from_this();
    auto bar = Parent();
    auto owner = bar ? bar->Owner() : nullptr;
    auto vbe = owner ? owner->VBE() : nullptr;
    bool handled = false, cancel = false;
    // Sources are held weakly, so those released since the last click are dropped here, before the
    // list is copied.
    std::erase_if(sinks_, [](const std::weak_ptr<CommandBarEvents>& w) { return w.expired(); });
    auto sinks = sinks_;  // a handler may bind or release sources
    for (const auto& w : sinks) {
        auto ev = w.lock();
        // The lock keeps the source and its handler alive during the call. It fails for a source
        // that an earlier handler released in this same click; a source with no handler set is
        // passed over.
        if (!ev || !ev->Click()) continue;
        // Every handler gets the same two flags by reference, so each sees what the earlier ones
        // set and may change it back. Setting cancel does not stop the remaining handlers; it
        // counts only after the loop.
        auto call = [&] { ev->Click()(self, handled, cancel); };
        if (vbe)
            vbe->Guard_Addin_Call(L"Click " + caption_, call);
        else
            call();
    }
    // The final value of cancel decides; handled is not looked at here. Without an editor to
    // reach, handlers still run but the command does not.
    if (!command_.empty() && !cancel && vbe) vbe->Run_Command(command_);
}

// ---- CommandBarControls --------------------------------------------------------------------------

long CommandBarControls::Count() const {
    auto bar = bar_.lock();
    return bar ? bar->Items().Count() : 0;
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(long index) const {
    auto bar = bar_.lock();
    if (!bar) vb::Raise(vb::vbErrInvalidCall);
    return bar->Items().Item(index);
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(std::wstring_view caption) const {
    auto c = Find(caption);
    if (!c) vb::Raise(vb::vbErrInvalidCall);
    return c;
}

// Compares the whole caption, accelerator included, so "編集" does not find "編集(&E)". Item(caption)
// is this search with null turned into an error.
std::shared_ptr<CommandBarControl> CommandBarControls::Find(std::wstring_view caption) const {
    auto bar = bar_.lock();
    if (!bar) return nullptr;
    for (const auto& c : bar->Items())
        if (c->Caption() == caption) return c;
    return nullptr;
}

// The control is set up completely before it enters the bar's list, and every argument is checked
// before anything is created, so a refused call leaves the bar unchanged.
std::shared_ptr<CommandBarControl> CommandBarControls::Add(MsoControlType type, long id, long before, bool temporary) {
    auto bar = bar_.lock();
    if (!bar || bar->Deleted()) vb::Raise(vb::vbErrInvalidCall);
    if (type != msoControlButton && type != msoControlPopup) vb::Raise(vb::vbErrInvalidCall);
    // Count() + 1 is allowed and means the place after the last control: with 3 controls, before
    // may be 0 to 4, and 5 raises.
    if (before < 0 || before > Count() + 1) vb::Raise(vb::vbErrInvalidCall);
    auto c = std::make_shared<CommandBarControl>(bar, type);
    if (type == msoControlPopup) {
        // The sub-menu gets the same owner, so clicks inside it can reach the editor, but it is
        // not put in the owner's list. Finding a bar by name or position therefore never gives a
        // sub-menu. The control owns it, and the link back is weak.
        auto sub = std::make_shared<vbe::CommandBar>(bar->Owner(), L"", msoBarTypePopup, msoBarPopup);
        sub->Set_Parent_Control(c);
        c->popup_ = sub;
    }
    // Ids of 1 or less leave the default of 1, which marks a custom control.
    if (id > 1) c->id_ = id;
    c->Set_Temporary(temporary);
    auto& items = bar->Items();
    if (before == 0)
        items.Add(c);
    else
        items.Insert(before, c);
    return c;
}

// Returns a copy of the list, so a caller can add or delete controls while walking through it.
std::vector<std::shared_ptr<CommandBarControl>> CommandBarControls::All() const {
    auto bar = bar_.lock();
    if (!bar) return {};
    return std::vector<std::shared_ptr<CommandBarControl>>(bar->Items().begin(), bar->Items().end());
}

// ---- CommandBar ----------------------------------------------------------------------------------

CommandBar::CommandBar(std::weak_ptr<vbe::CommandBars> owner, std::wstring name, MsoBarType type,
                       MsoBarPosition position)
    : owner_(std::move(owner)), name_(std::move(name)), type_(type), position_(position) {}

// The type decides, not the position, so this also raises for sub-menus, which are created with
// the pop-up type.
void CommandBar::Set_Visible(bool on) {
    if (type_ == msoBarTypePopup) vb::Raise(vb::vbErrInvalidCall);
    visible_ = on;
}

// Each call makes a new wrapper with a weak link to this bar. Two wrappers are different objects
// over the same list, and holding one does not keep the bar alive.
std::shared_ptr<CommandBarControls> CommandBar::Controls() const {
    if (deleted_) vb::Raise(vb::vbErrInvalidCall);
    return std::make_shared<CommandBarControls>(std::const_pointer_cast<CommandBar>(shared_from_this()));
}

// Counts from 1 along the owner's list. Sub-menus and deleted bars are not in that list and give
// 0.
long CommandBar::Index() const {
    auto owner = Owner();
    if (!owner) return 0;
    long i = 1;
    for (const auto& b : *owner) {
        if (b.get() == this) return i;
        ++i;
    }
    return 0;
}

// Type 0, id 0 and an empty tag each match anything, so a call with all defaults gives the first
// control. The search is depth first: a pop-up control is tested before its sub-menu, and its
// sub-menu before the next control.
std::shared_ptr<CommandBarControl> CommandBar::FindControl(long type, long id, std::wstring_view tag,
                                                           bool visible_only, bool recursive) const {
    for (const auto& c : items_) {
        bool ok = (type == 0 || c->Type() == type) && (id == 0 || c->Id() == id) && (tag.empty() || c->Tag() == tag) &&
                  (!visible_only || c->Visible());
        if (ok) return c;
        if (recursive && c->Type() == msoControlPopup)
            if (auto f = c->CommandBar()->FindControl(type, id, tag, visible_only, true)) return f;
    }
    return nullptr;
}

void CommandBar::Mark_Deleted() {
    deleted_ = true;
    for (auto& c : items_) c->Mark_Deleted();
}

// A sub-menu cannot be deleted by itself; it goes when its pop-up control is deleted.
void CommandBar::Delete() {
    if (builtin_ || deleted_ || Parent_Control()) vb::Raise(vb::vbErrInvalidCall);
    if (auto owner = Owner()) owner->Remove(this);
    Mark_Deleted();
}

// The coordinates are not used. The name is left with the owner, where Take_Popup collects it; a
// second request before that replaces the first.
void CommandBar::ShowPopup(long, long) {
    if (type_ != msoBarTypePopup || deleted_) vb::Raise(vb::vbErrInvalidCall);
    if (auto owner = Owner()) owner->Note_Popup(name_);
}

// ---- CommandBars ---------------------------------------------------------------------------------

std::shared_ptr<CommandBar> CommandBars::Item(long index) const {
    return bars_.Item(index);
}

std::shared_ptr<CommandBar> CommandBars::Item(std::wstring_view name) const {
    auto b = Find(name);
    if (!b) vb::Raise(vb::vbErrInvalidCall);
    return b;
}

std::shared_ptr<CommandBar> CommandBars::Find(std::wstring_view name) const {
    for (const auto& b : bars_)
        if (b->Name() == name) return b;
    return nullptr;
}

// Bars without a name may be added repeatedly, since only a non-empty name is checked for
// duplicates.
std::shared_ptr<CommandBar> CommandBars::Add(std::wstring_view name, MsoBarPosition position, bool menu_bar,
                                             bool temporary) {
    if (!name.empty() && Find(name)) vb::Raise(vb::vbErrInvalidCall);
    // The range test relies on the enum's values running without gaps from msoBarLeft (0) to
    // msoBarMenuBar (6).
    if (position < msoBarLeft || position > msoBarMenuBar) vb::Raise(vb::vbErrInvalidCall);
    // The pop-up position wins over menu_bar when both are given.
    MsoBarType type = position == msoBarPopup ? msoBarTypePopup : menu_bar ? msoBarTypeMenuBar : msoBarTypeNormal;
    auto b = std::make_shared<CommandBar>(weak_from_this(), std::wstring(name), type, position);
    static_cast<void>(temporary);  // every added bar goes with the editor session
    bars_.Add(b);
    return b;
}

// Searches bars in the order they were added, sub-menus included. The built-in menu bar is added
// before the toolbars, so id 3 gives the save entry of its file menu, not the button on "標準".
std::shared_ptr<CommandBarControl> CommandBars::FindControl(long type, long id, std::wstring_view tag,
                                                            bool visible_only) const {
    for (const auto& b : bars_)
        if (auto c = b->FindControl(type, id, tag, visible_only, true)) return c;
    return nullptr;
}

void CommandBars::Remove(const CommandBar* bar) {
    bars_.Remove_Where([&](const std::shared_ptr<CommandBar>& b) { return b.get() == bar; });
}

std::wstring CommandBars::Take_Popup() {
    std::wstring p = std::move(last_popup_);
    // A moved-from string has no specified content, so it has to be cleared for the next call to
    // return an empty one.
    last_popup_.clear();
    return p;
}

namespace {

// A caption without its accelerator: "編集(&E)" -> "編集", "&Save" -> "Save".
std::wstring Plain_Caption(std::wstring_view c) {
    // Only a single character between "(&" and ")" is taken as an accelerator, and the last "(&"
    // is the one tried. Text after it stays: "検索(&F)..." has "(&" at 2 and ")" at 5, loses those 4
    // characters and becomes "検索...", so a path must still give the dots.
    std::wstring s(c);
    size_t p = s.rfind(L"(&");
    if (p != std::wstring::npos && p + 3 < s.size() && s[p + 3] == L')') s.erase(p, 4);
    std::erase(s, L'&');
    return s;
}

}  // namespace

std::shared_ptr<CommandBarControl> CommandBars::Find_Path(std::wstring_view path) const {
    std::vector<std::wstring> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored as well. In "ﾒﾆｭｰ ﾊﾞｰ/編集" the
    // slash is at 8 and the size is 11, which gives substr(0, 8) and substr(9, 2).
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'/') {
            parts.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 2) return nullptr;
    auto bar = Find(parts[0]);
    if (!bar) return nullptr;
    std::shared_ptr<CommandBarControl> found;
    for (size_t k = 1; k < parts.size(); ++k) {
        // The step before ended on a button while the path still has parts, so there is nothing to
        // go down into.
        if (!bar) return nullptr;
        found = nullptr;
        for (const auto& c : bar->Items())
            if (c->Caption() == parts[k]) {
                found = c;
                break;
            }
        // The looser comparison is a second pass, so an exact caption wins even when an earlier
        // control matches it without the accelerator.
        if (!found)
            for (const auto& c : bar->Items())
                if (Plain_Caption(c->Caption()) == Plain_Caption(parts[k])) {
                    found = c;
                    break;
                }
        if (!found) return nullptr;
        // The type is tested first because CommandBar() raises on a button, and a button is a
        // normal end of a path.
        bar = found->Type() == msoControlPopup ? found->CommandBar() : nullptr;
    }
    return found;
}

// ---- The editor's own bars -----------------------------------------------------------------------

namespace {

// One row of the tables below. Button rows leave out the fourth value, and popup is then false.
struct Item_Def {
    const wchar_t* caption;
    const wchar_t* command;  // "" for a pop-up or a command the stand-in only records by caption
    long id;
    bool popup = false;
};

// Appends the rows in table order. Add is called with its default id, and Make_Builtin then sets
// the id of the row.
void Fill(CommandBar& bar, std::initializer_list<Item_Def> items) {
    auto ctl = bar.Controls();
    for (const auto& d : items) {
        auto c = ctl->Add(d.popup ? msoControlPopup : msoControlButton);
        c->Set_Caption(d.caption);
        // A button without a command code gets its caption as the command: the row for "ﾘｾｯﾄ"
        // passes "ﾘｾｯﾄ" to Run_Command when clicked. A pop-up gets none, so clicking it calls its
        // handlers and nothing more.
        if (!d.popup) c->Make_Builtin(d.id, *d.command ? d.command : d.caption);
        else c->Make_Builtin(d.id, L"");
    }
}

// The caption must equal the one in the parent's table, accelerator included, or Item raises;
// change both together. The parent row must have been filled in first.
std::shared_ptr<CommandBar> Sub(CommandBar& bar, std::wstring_view caption) {
    return bar.Controls()->Item(caption)->CommandBar();
}

}  // namespace

// Call it once on an empty list, before other bars are added: a second call raises on the first
// name, which is taken by then, and the last loop marks every listed bar as built-in.
void Add_Builtin_Bars(CommandBars& bars) {
    auto menu = bars.Add(L"ﾒﾆｭｰ ﾊﾞｰ", msoBarTop, true);
    menu->Set_Visible(true);
    // These rows create the empty sub-menus that the calls below fill by caption. "書式(&O)" gets no
    // rows and stays empty.
    Fill(*menu, {{L"ﾌｧｲﾙ(&F)", L"", 30002, true},
                 {L"編集(&E)", L"", 30003, true},
                 {L"表示(&V)", L"", 30004, true},
                 {L"挿入(&I)", L"", 30005, true},
                 {L"書式(&O)", L"", 30006, true},
                 {L"ﾃﾞﾊﾞｯｸﾞ(&D)", L"", 30012, true},
                 {L"実行(&R)", L"", 30014, true},
                 {L"ﾂｰﾙ(&T)", L"", 30007, true},
                 {L"ｱﾄﾞｲﾝ(&A)", L"", 30038, true},
                 {L"ｳｨﾝﾄﾞｳ(&W)", L"", 30009, true},
                 {L"ﾍﾙﾌﾟ(&H)", L"", 30010, true}});
    Fill(*Sub(*menu, L"ﾌｧｲﾙ(&F)"), {{L"上書き保存(&S)", L"Save", 3},
                                    {L"ﾌｧｲﾙのｲﾝﾎﾟｰﾄ(&I)...", L"", 2553},
                                    {L"ﾌｧｲﾙのｴｸｽﾎﾟｰﾄ(&E)...", L"", 2554},
                                    {L"閉じて Microsoft Excel へ戻る(&C)", L"", 752}});
    // Kept in a variable because the bookmark sub-menu is looked up inside it once its own rows
    // exist.
    auto edit = Sub(*menu, L"編集(&E)");
    Fill(*edit, {{L"元に戻す(&U)", L"Undo", 128},
                 {L"やり直し(&R)", L"Redo", 129},
                 {L"切り取り(&T)", L"Cut", 21},
                 {L"ｺﾋﾟｰ(&C)", L"Copy", 19},
                 {L"貼り付け(&P)", L"Paste", 22},
                 {L"ｸﾘｱ(&A)", L"Clear", 47},
                 {L"すべて選択(&L)", L"SelectAll", 756},
                 {L"検索(&F)...", L"Find", 141},
                 {L"次を検索(&N)", L"FindNext", 2557},
                 {L"置換(&E)...", L"Replace", 313},
                 {L"ｲﾝﾃﾞﾝﾄ(&I)", L"Indent", 3161},
                 {L"ｲﾝﾃﾞﾝﾄを戻す(&O)", L"Outdent", 3162},
                 {L"ﾌﾞｯｸﾏｰｸ(&B)", L"", 30092, true}});
    Fill(*Sub(*edit, L"ﾌﾞｯｸﾏｰｸ(&B)"), {{L"ﾌﾞｯｸﾏｰｸの設定/解除(&T)", L"BookToggle", 2525},
                                       {L"次のﾌﾞｯｸﾏｰｸ(&N)", L"BookNext", 2526},
                                       {L"前のﾌﾞｯｸﾏｰｸ(&P)", L"BookPrev", 2527},
                                       {L"すべてのﾌﾞｯｸﾏｰｸの解除(&C)", L"BookClearAll", 2528}});
    Fill(*Sub(*menu, L"表示(&V)"), {{L"ｺｰﾄﾞ(&C)", L"ViewCode", 2558},
                                    {L"ｵﾌﾞｼﾞｪｸﾄ(&B)", L"ViewObject", 2559},
                                    {L"定義(&D)", L"Define", 2560},
                                    {L"元の位置へ移動(&N)", L"Resume", 2561},
                                    {L"ｵﾌﾞｼﾞｪｸﾄ ﾌﾞﾗｳｻﾞ(&O)", L"ViewBrowser", 473},
                                    {L"ｲﾐﾃﾞｨｴｲﾄ ｳｨﾝﾄﾞｳ(&I)", L"ViewImmediate", 2554},
                                    {L"ﾛｰｶﾙ ｳｨﾝﾄﾞｳ(&S)", L"ViewLocals", 2555},
                                    {L"ｳｫｯﾁ ｳｨﾝﾄﾞｳ(&H)", L"ViewWatch", 2556},
                                    {L"ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗｰ(&P)", L"ViewProject", 2557},
                                    {L"ﾌﾟﾛﾊﾟﾃｨ ｳｨﾝﾄﾞｳ(&W)", L"ViewProperties", 222},
                                    {L"ﾌｫｰﾑ ﾚｲｱｳﾄ ｳｨﾝﾄﾞｳ(&F)", L"ViewFormLayout", 2562},
                                    {L"ﾂｰﾙﾎﾞｯｸｽ(&X)", L"ViewToolbox", 548}});
    Fill(*Sub(*menu, L"挿入(&I)"), {{L"ﾌﾟﾛｼｰｼﾞｬ(&P)...", L"", 2563},
                                    {L"ﾕｰｻﾞｰ ﾌｫｰﾑ(&U)", L"", 2564},
                                    {L"標準ﾓｼﾞｭｰﾙ(&M)", L"", 2565},
                                    {L"ｸﾗｽ ﾓｼﾞｭｰﾙ(&C)", L"", 2566}});
    Fill(*Sub(*menu, L"ﾃﾞﾊﾞｯｸﾞ(&D)"), {{L"VBAProject のｺﾝﾊﾟｲﾙ(&L)", L"", 2578},
                                        {L"ﾌﾞﾚｰｸﾎﾟｲﾝﾄの設定/解除(&K)", L"", 51}});
    Fill(*Sub(*menu, L"実行(&R)"), {{L"Sub/ﾕｰｻﾞｰ ﾌｫｰﾑの実行", L"", 186}, {L"ﾘｾｯﾄ(&R)", L"", 228}});
    Fill(*Sub(*menu, L"ﾂｰﾙ(&T)"), {{L"参照設定(&R)...", L"", 2558},
                                   {L"ﾏｸﾛ(&M)...", L"", 186},
                                   {L"ｵﾌﾟｼｮﾝ(&O)...", L"", 522},
                                   {L"VBAProject のﾌﾟﾛﾊﾟﾃｨ(&E)...", L"", 2578}});
    Fill(*Sub(*menu, L"ｱﾄﾞｲﾝ(&A)"), {{L"ｱﾄﾞｲﾝ ﾏﾈｰｼﾞｬ(&A)...", L"", 2580}});
    Fill(*Sub(*menu, L"ｳｨﾝﾄﾞｳ(&W)"), {{L"分割(&P)", L"WindowSplit", 302},
                                      {L"上下に並べて表示(&H)", L"WindowTileH", 303},
                                      {L"左右に並べて表示(&V)", L"WindowTileV", 304},
                                      {L"重ねて表示(&C)", L"WindowCascade", 305},
                                      {L"ｱｲｺﾝの整列(&A)", L"WindowArrange", 306}});
    Fill(*Sub(*menu, L"ﾍﾙﾌﾟ(&H)"), {{L"Microsoft Visual Basic for Applications ﾍﾙﾌﾟ(&H)", L"", 984}});

    // Toolbar buttons repeat the command codes of the menu entries, so both run the same command.
    // Their captions have no accelerators.
    auto standard = bars.Add(L"標準", msoBarTop);
    standard->Set_Visible(true);
    Fill(*standard, {{L"上書き保存", L"Save", 3},
                     {L"切り取り", L"Cut", 21},
                     {L"ｺﾋﾟｰ", L"Copy", 19},
                     {L"貼り付け", L"Paste", 22},
                     {L"検索", L"Find", 141},
                     {L"元に戻す", L"Undo", 128},
                     {L"やり直し", L"Redo", 129},
                     {L"ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗｰ", L"ViewProject", 2557},
                     {L"ﾌﾟﾛﾊﾟﾃｨ ｳｨﾝﾄﾞｳ", L"ViewProperties", 222},
                     {L"ｵﾌﾞｼﾞｪｸﾄ ﾌﾞﾗｳｻﾞ", L"ViewBrowser", 473},
                     {L"ﾂｰﾙﾎﾞｯｸｽ", L"ViewToolbox", 548}});
    // This bar and the two after it are never switched on here, so they start hidden.
    auto edit_bar = bars.Add(L"編集", msoBarTop);
    Fill(*edit_bar, {{L"ﾌﾟﾛﾊﾟﾃｨ/ﾒｿｯﾄﾞの一覧", L"ListMembers", 2530},
                     {L"定数の一覧", L"ListConstants", 2531},
                     {L"ｸｲｯｸ ﾋﾝﾄ", L"QuickInfo", 2532},
                     {L"ﾊﾟﾗﾒｰﾀ ﾋﾝﾄ", L"ParameterInfo", 2533},
                     {L"入力候補", L"CompleteWord", 2534},
                     {L"ｲﾝﾃﾞﾝﾄ", L"Indent", 3161},
                     {L"ｲﾝﾃﾞﾝﾄを戻す", L"Outdent", 3162},
                     {L"ﾌﾞﾚｰｸﾎﾟｲﾝﾄの設定/解除", L"", 51},
                     {L"ｺﾒﾝﾄ ﾌﾞﾛｯｸ", L"CommentBlock", 522},
                     {L"非ｺﾒﾝﾄ ﾌﾞﾛｯｸ", L"UncommentBlock", 523},
                     {L"ﾌﾞｯｸﾏｰｸの設定/解除", L"BookToggle", 2525},
                     {L"次のﾌﾞｯｸﾏｰｸ", L"BookNext", 2526},
                     {L"前のﾌﾞｯｸﾏｰｸ", L"BookPrev", 2527},
                     {L"すべてのﾌﾞｯｸﾏｰｸの解除", L"BookClearAll", 2528}});
    auto debug_bar = bars.Add(L"ﾃﾞﾊﾞｯｸﾞ", msoBarTop);
    Fill(*debug_bar, {{L"ﾃﾞｻﾞｲﾝ ﾓｰﾄﾞ", L"", 212}, {L"ﾘｾｯﾄ", L"", 228}});
    auto form_bar = bars.Add(L"ﾕｰｻﾞｰ ﾌｫｰﾑ", msoBarTop);
    Fill(*form_bar, {{L"前面へ移動", L"", 2581}, {L"背面へ移動", L"", 2582}});

    // The pop-up position gives this bar and the next the pop-up type, which ShowPopup requires
    // and Set_Visible refuses.
    auto code = bars.Add(L"Code Window", msoBarPopup);
    Fill(*code, {{L"切り取り(&T)", L"Cut", 21},
                 {L"ｺﾋﾟｰ(&C)", L"Copy", 19},
                 {L"貼り付け(&P)", L"Paste", 22},
                 {L"ﾌﾟﾛﾊﾟﾃｨ/ﾒｿｯﾄﾞの一覧(&I)", L"ListMembers", 2530},
                 {L"定数の一覧(&S)", L"ListConstants", 2531},
                 {L"ｸｲｯｸ ﾋﾝﾄ(&Q)", L"QuickInfo", 2532},
                 {L"ﾊﾟﾗﾒｰﾀ ﾋﾝﾄ(&A)", L"ParameterInfo", 2533},
                 {L"入力候補(&W)", L"CompleteWord", 2534},
                 {L"定義(&D)", L"Define", 2560},
                 {L"元の位置へ移動(&N)", L"Resume", 2561},
                 {L"非表示(&H)", L"Hide", 2583}});
    auto proj = bars.Add(L"Project Window", msoBarPopup);
    Fill(*proj, {{L"ｺｰﾄﾞの表示(&O)", L"ViewCode", 2558}, {L"ｵﾌﾞｼﾞｪｸﾄの表示(&B)", L"ViewObject", 2559}});
    // Done last so that one loop covers all the bars; from here on Delete refuses them. Sub-menus
    // are not in this list, but their parent control already protects them from Delete.
    for (const auto& b : bars) b->Set_Builtin(true);
}

}  // namespace vbe
