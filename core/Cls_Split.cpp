// The splitter.
#include "core/Cls_Split.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"

namespace {
constexpr float Min_Ext = 330;  // least extent of a pane
constexpr float Bar_Thk = 45;   // thickness of the bar
}  // namespace

void Cls_Split::SetItem(forms::Form& frm, forms::Control& container, const std::wstring& mode, float position,
                        long& result) try {
    if (mode != L"H" && mode != L"V") {
        result = 1;
        return;
    }
    if (position < 10 || position > 90) {
        result = 2;
        return;
    }
    container_ = &container;
    mode_ = mode;
    position_ = position;
    Get_Drg_Inf(live_);
    pane1_ = pane2_ = nullptr;
    Cls_Split_ = nullptr;
    for (const auto& p : frm.All_Controls()) {
        forms::Control& c = *p;
        if (c.Tag().empty() || !c.Container() || c.Container()->Name() != container.Name()) continue;
        switch (c.Tag()[0]) {
            case L'1':
                if (pane1_) { result = 3; return; }
                pane1_ = &c;
                break;
            case L'2':
                if (pane2_) { result = 4; return; }
                pane2_ = &c;
                break;
            case L'S':
                if (Cls_Split_) { result = 5; return; }
                Cls_Split_ = dynamic_cast<forms::PictureBox*>(&c);
                if (!Cls_Split_) vb::Raise(vb::vbErrTypeMismatch);
                break;
            default: break;
        }
    }
    if (!pane1_ || !pane2_ || !Cls_Split_) {
        result = 6;
        return;
    }
    form_ = &container.Parent();
    ghost_ = &static_cast<forms::PictureBox&>(form_->Controls_Add(L"VB.PictureBox", L"FPc_SbBar"));
    ghost_->AutoRedraw(true);
    ghost_->Visible(false);
    ghost_->TabStop(false);
    ghost_->BorderStyle(0);
    bar_cnn_ = Cls_Split_->Connect([this](std::wstring_view e, forms::Args& a) {
        auto arg = [&](size_t i) { return static_cast<float>(a.at(i).Value().Dbl()); };
        const int b = static_cast<int>(a.at(0).Value().Lng()), s = static_cast<int>(a.at(1).Value().Lng());
        if (e == L"MouseDown") Cls_Split_MouseDown(b, s, arg(2), arg(3));
        else if (e == L"MouseMove") Cls_Split_MouseMove(b, s, arg(2), arg(3));
        else if (e == L"MouseUp") Cls_Split_MouseUp(b, s, arg(2), arg(3));
    });
    result = 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Cls_Split -> SetItem");
}

void Cls_Split::Rai_Rsz(forms::Control& c) {
    if (Resize_Evt) Resize_Evt(c);
}

void Cls_Split::Resize(float offset) try {
    if (!container_ || !container_->Visible()) return;
    if (mode_ == L"V") Lay_Ver(offset);
    else Lay_Hor(offset);
} catch (...) {
    Mod_Main::Err_Pass(L"Cls_Split -> Resize");
}

bool Cls_Split::Lay_Sgl() {
    for (auto [hidden, other] : {std::pair{pane1_, pane2_}, std::pair{pane2_, pane1_}})
        if (!hidden->Visible()) {
            other->Move(0, 0, container_->ScaleWidth(), container_->ScaleHeight());
            Cls_Split_->Visible(false);
            if (other->Kind_Of() == forms::Kind::PictureBox) Rai_Rsz(*other);
            return true;
        }
    return false;
}

void Cls_Split::Lay_Hor(float offset) {
    const float iw = container_->ScaleWidth(), ih = container_->ScaleHeight();
    if (Lay_Sgl()) return;
    Cls_Split_->Visible(true);
    const float cand = Cls_Split_->Top() + offset;
    // The limits hold the dragged bar; a layout at the stored position goes wherever it says.
    if ((drag_ == L"D" || drag_ == L"U") && (cand <= Min_Ext || ih - cand <= Min_Ext)) {
        if (drag_ == L"U") Cls_Split_->Top(pane1_->Height());
        return;
    }
    const float top = drag_.empty() ? position_ * ih / 100 : cand;
    Cls_Split_->Move(0, top, iw, Bar_Thk);
    if (drag_ == L"D") return;
    pane1_->Move(0, 0, iw, top - 15);
    if (pane1_->Kind_Of() == forms::Kind::PictureBox) Rai_Rsz(*pane1_);
    const float adj = form_->Name() == L"Frm_List" ? 30 : 0;
    pane2_->Move(0, top + Cls_Split_->Height() + Mod_Main::MMn_TPPY - adj, iw,
                 ih - (pane1_->Height() + Cls_Split_->Height()) + adj);
    if (pane2_->Kind_Of() == forms::Kind::PictureBox) Rai_Rsz(*pane2_);
    if (drag_ == L"U") {
        position_ = pane1_->Height() / container_->Height() * 100;
        Rai_Rsz(*container_);
    }
}

void Cls_Split::Lay_Ver(float offset) {
    const float iw = container_->ScaleWidth(), ih = container_->ScaleHeight();
    if (Lay_Sgl()) return;
    Cls_Split_->Visible(true);
    const float cand = Cls_Split_->Left() + offset;
    if ((drag_ == L"D" || drag_ == L"U") && (cand <= Min_Ext || iw - cand <= Min_Ext)) {
        if (drag_ == L"U") Cls_Split_->Left(pane1_->Width());
        return;
    }
    const float left = drag_.empty() ? position_ * iw / 100 : cand;
    Cls_Split_->Move(left, 0, Bar_Thk, ih);
    if (drag_ == L"D") return;
    pane1_->Move(0, 0, left + 15, ih);
    if (pane1_->Kind_Of() == forms::Kind::PictureBox) Rai_Rsz(*pane1_);
    pane2_->Move(left + Cls_Split_->Width() + Mod_Main::MMn_TPPX, 0, iw - (pane1_->Width() + Cls_Split_->Width()), ih);
    if (pane2_->Kind_Of() == forms::Kind::PictureBox) Rai_Rsz(*pane2_);
    if (drag_ == L"U") {
        position_ = pane1_->Width() / container_->Width() * 100;
        Rai_Rsz(*container_);
    }
}

void Cls_Split::Plc_Gst() {
    ghost_->Move(container_->Left() + Cls_Split_->Left(), container_->Top() + Cls_Split_->Top(), Cls_Split_->Width(),
                 Cls_Split_->Height());
}

void Cls_Split::Cls_Split_MouseDown(int Button, int, float, float) try {
    if (Button != forms::vbLeftButton) return;
    Cls_Split_->BackColor(forms::vbHighlight);
    Cls_Split_->MousePointer(Siz_Ptr());
    drag_ = L"D";
    Get_Drg_Inf(live_);
    Plc_Gst();
    ghost_->BackColor(Cls_Split_->BackColor());
    ghost_->ZOrder(0);
    ghost_->Visible(true);
} catch (...) {
    Mod_Main::Err_End(L"Cls_Split -> Cls_Split_MouseDown");
}

void Cls_Split::Cls_Split_MouseMove(int Button, int, float X, float Y) try {
    Cls_Split_->MousePointer(Siz_Ptr());
    if ((Button & forms::vbLeftButton) && drag_ == L"D") {
        Resize(mode_ == L"H" ? Y : X);
        Plc_Gst();
    }
} catch (...) {
    Mod_Main::Err_End(L"Cls_Split -> Cls_Split_MouseMove");
}

void Cls_Split::Cls_Split_MouseUp(int Button, int, float X, float Y) try {
    if (Button != forms::vbLeftButton) return;
    Cls_Split_->MousePointer(0);
    Cls_Split_->BackColor(static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC));
    ghost_->Visible(false);
    if (drag_ == L"D") {
        drag_ = L"U";
        Cls_Split_->MousePointer(Siz_Ptr());
        Resize(mode_ == L"H" ? Y : X);
        drag_.clear();
    }
    ghost_->Visible(false);
} catch (...) {
    drag_.clear();
    Mod_Main::Err_End(L"Cls_Split -> Cls_Split_MouseUp");
}
