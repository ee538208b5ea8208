// Owner drawing of the common controls: the NM_CUSTOMDRAW notifications a tree, a tool bar and a
// list header send while they paint, and the item queries the drawing code makes.
#include <algorithm>
#include <cmath>

#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Tree_View.h"
#include "platform/forms/Win_Link.h"
#include "platform/win32/Win_Gdi.h"

namespace forms {

using namespace win32;

// ---- Tree view ------------------------------------------------------------------------------------

Node* TreeView::Node_From_Handle(long h) const {
    if (!h) return nullptr;
    for (Node& n : nodes_)
        if (Handle_Of(n) == h) return &n;
    return nullptr;
}

bool TreeView::Item_Rect(const Node& n, bool text_only, RECT& rc) const {
    auto vis = Visible_Nodes();
    auto it = std::find(vis.begin(), vis.end(), &n);
    if (it == vis.end()) return false;
    const long row = static_cast<long>(it - vis.begin()) - top_row_;
    const int top = static_cast<int>(row) * item_height_;
    const int client_w = std::max(0, To_Px(Width()) - 4);
    if (!text_only) {
        rc = {0, top, client_w, top + item_height_};
        return true;
    }
    int left = (n.Level() + (line_style_ ? 1 : 0)) * indentation_ + (images_ ? 19 : 0) + 3;
    rc = {left, top, left + Text_Width_Px(n.Text, Font()) + 4, top + item_height_};
    return true;
}

void TreeView::Refresh() {
    Paint([this](Node& n, HDC dc, const NMTVCUSTOMDRAW* item) {
        if (!item) return;  // without custom drawing the stand-in paints no rows
        RECT label;
        Item_Rect(n, true, label);
        SetTextColor(dc, item->clrText);
        DrawTextA(dc, n.Text, -1, &label, 0x20 /* DT_SINGLELINE */);
    });
}

void TreeView::Paint(const Row_Painter& row) {
    if (!hWnd()) return;
    const HWND parent = GetParent(hWnd());
    const HDC dc = GetDC(hWnd());
    NMTVCUSTOMDRAW cd;
    cd.nmcd.hdr = {hWnd(), 0, NM_CUSTOMDRAW};
    cd.nmcd.hdc = dc;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    GetClientRect(hWnd(), &cd.nmcd.rc);
    const LRESULT pre = SendMessageA(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd));
    auto vis = Visible_Nodes();
    const long rows = std::max(1, (To_Px(Height()) - 4) / std::max(1, item_height_));
    for (long i = top_row_; i < static_cast<long>(vis.size()) && i < top_row_ + rows + 1; ++i) {
        Node& n = *vis[static_cast<size_t>(i)];
        if (!(pre & CDRF_NOTIFYITEMDRAW)) {
            row(n, dc, nullptr);
            continue;
        }
        NMTVCUSTOMDRAW item;
        item.nmcd.hdr = {hWnd(), 0, NM_CUSTOMDRAW};
        item.nmcd.hdc = dc;
        item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        Item_Rect(n, false, item.nmcd.rc);
        item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(Handle_Of(n));
        item.nmcd.uItemState = n.Selected() ? CDIS_SELECTED : 0;
        item.nmcd.lItemlParam = Handle_Of(n);
        item.clrText = n.ForeColor & 0x80000000u ? GetSysColor(static_cast<int>(n.ForeColor & 0xFF)) : n.ForeColor;
        item.clrTextBk = RGB(255, 255, 255);
        item.iLevel = n.Level();
        const LRESULT r = SendMessageA(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
        if (!(r & CDRF_SKIPDEFAULT)) row(n, dc, &item);
        if (r & CDRF_NOTIFYPOSTPAINT) {
            item.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
            SendMessageA(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    ReleaseDC(hWnd(), dc);
}

// ---- Tool bar -------------------------------------------------------------------------------------

RECT Toolbar::Button_Rect(const Button& b) const {
    const int h = std::max(0, To_Px(Height()));
    return {To_Px(b.Left), 0, To_Px(b.Left + b.Width), h};
}

void Toolbar::Refresh() {
    if (!inner_) return;
    Layout();
    const HDC dc = GetDC(inner_);
    NMTBCUSTOMDRAW cd;
    cd.nmcd.hdr = {inner_, 0, NM_CUSTOMDRAW};
    cd.nmcd.hdc = dc;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    GetClientRect(inner_, &cd.nmcd.rc);
    const LRESULT pre = SendMessageA(hWnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd));
    if (pre & CDRF_NOTIFYITEMDRAW) {
        for (Button& b : buttons_) {
            if (!b.Visible) continue;
            NMTBCUSTOMDRAW item;
            item.nmcd.hdr = {inner_, 0, NM_CUSTOMDRAW};
            item.nmcd.hdc = dc;
            item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            item.nmcd.rc = Button_Rect(b);
            item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(b.Index());
            item.nmcd.uItemState = (b.Value ? CDIS_CHECKED : 0) | (b.Enabled ? 0 : CDIS_DISABLED);
            item.clrBtnFace = GetSysColor(15);
            const LRESULT r = SendMessageA(hWnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
            if (r & CDRF_NOTIFYPOSTPAINT) {
                item.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                SendMessageA(hWnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
            }
        }
    }
    ReleaseDC(inner_, dc);
}

// ---- List view header --------------------------------------------------------------------------

void ListView::Created() {
    if (!header_ && hWnd())
        header_ = link::Create_Part(*this, L"msvb_lib_header", hWnd(), 0, 0, std::max(0, To_Px(Width()) - 4),
                                    Text_Height_Px(Font()) + 8, !hide_headers_);
}

void ListView::Refresh() {
    if (!header_ || hide_headers_ || view_ != lvwReport) return;
    // The header lies inside the list's two-pixel border across the list as it is now (the list may
    // have been moved or given another font since its window was made).
    link::Move(header_, 2, 2, std::max(0, To_Px(Width()) - 4), Header_Height_Px());
    const HDC dc = GetDC(header_);
    // The list gives its header its own font, in which the header's painting draws its captions.
    LOGFONTA lf;
    lf.lfHeight = -static_cast<LONG>(std::lround(Font().Size * 96.0 / 72.0));
    lf.lfWeight = Font().Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = Font().Italic ? 1 : 0;
    lf.lfUnderline = Font().Underline ? 1 : 0;
    lf.lfStrikeOut = Font().Strikethrough ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(Font().Charset);
    lf.lfFaceName = Font().Name;
    const HFONT font = CreateFontIndirectA(&lf);
    const HGDIOBJ was = SelectObject(dc, font);
    NMCUSTOMDRAW cd;
    cd.hdr = {header_, 0, NM_CUSTOMDRAW};
    cd.hdc = dc;
    cd.dwDrawStage = CDDS_PREPAINT;
    GetClientRect(header_, &cd.rc);
    const LRESULT pre = SendMessageA(hWnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd));
    if (pre & CDRF_NOTIFYITEMDRAW) {
        int left = -scroll_x_;  // the header scrolls with the rows
        for (ColumnHeader& c : columns_) {
            NMCUSTOMDRAW item;
            item.hdr = {header_, 0, NM_CUSTOMDRAW};
            item.hdc = dc;
            item.dwDrawStage = CDDS_ITEMPREPAINT;
            const int w = To_Px(c.Width);
            item.rc = {left, 0, left + w, Header_Height_Px()};
            item.dwItemSpec = static_cast<DWORD_PTR>(c.Index() - 1);
            const LRESULT r = SendMessageA(hWnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
            if (r & CDRF_NOTIFYPOSTPAINT) {
                item.dwDrawStage = CDDS_ITEMPOSTPAINT;
                SendMessageA(hWnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&item));
            }
            left += w;
        }
    }
    SelectObject(dc, was);
    DeleteObject(font);
    ReleaseDC(header_, dc);
}

bool ListView::On_Part_Message(long, unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) {
    switch (msg) {
        case HDM_GETITEMCOUNT: result = columns_.Count(); return true;
        case HDM_GETITEMA: {
            auto* it = reinterpret_cast<HDITEMA*>(lp);
            const long i = static_cast<long>(wp) + 1;
            if (!it || i < 1 || i > columns_.Count()) {
                result = 0;
                return true;
            }
            const ColumnHeader& c = columns_.Item(i);
            if (it->mask & HDI_WIDTH) it->cxy = To_Px(c.Width);
            if ((it->mask & HDI_TEXT) && it->pszText && it->cchTextMax > 0) {
                size_t n = std::min(c.Text.size(), static_cast<size_t>(it->cchTextMax) - 1);
                std::copy_n(c.Text.data(), n, it->pszText);
                it->pszText[n] = L'\0';
            }
            if (it->mask & HDI_FORMAT) it->fmt = c.Alignment;
            result = 1;
            return true;
        }
        case HDM_GETITEMRECT: {
            auto* rc = reinterpret_cast<RECT*>(lp);
            const long i = static_cast<long>(wp) + 1;
            if (!rc || i < 1 || i > columns_.Count()) {
                result = 0;
                return true;
            }
            int left = 0;
            for (long k = 1; k < i; ++k) left += To_Px(columns_.Item(k).Width);
            *rc = {left, 0, left + To_Px(columns_.Item(i).Width), Header_Height_Px()};
            result = 1;
            return true;
        }
        default: return false;
    }
}

}  // namespace forms
