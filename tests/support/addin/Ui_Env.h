// The fixture of the window tests: default settings, the UI font, the edition, an editor main window
// on a 1280 x 1024 screen, and a driver that answers the add-in's own message window.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Frm_MsgBox.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/support/Test_Env.h"

namespace qt {

class Ui_Env : public Test_Env {
protected:
    void SetUp() override {
        Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        Mod_Main::MMn_PrdId = L"ZunExl";
        Mod_Main::MMn_PrdNm = L"Zun/Excel";
        Mod_Main::MMn_OSVer = {L"10", L"0", L""};
        Mod_Main::MMn_UIFntNm = L"Meiryo UI";
        Mod_Main::MMn_UIFntSz = 9;
        Mod_Main::MMn_UIFntSzF = 10;
        Mod_Main::MMn_UIChrSet = 128;
        win32::sim::Set_Screen(1280, 1024, win32::RECT{0, 0, 1280, 984});
        Mod_Main::MMn_VBIWHd = win32::CreateWindowExA(0, L"wndclass_desked_gsk", L"Microsoft Visual Basic",
                                                      win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 100, 100, 800,
                                                      600, 0, 0, 0, 0);
    }

    // What the message window showed: its captions and geometry, read while it was up.
    struct Msg_Seen {
        std::vector<std::wstring> lines;    // the captions of FLb_Msg(0), (1) ...
        std::vector<float> tops;            // their tops, twips
        std::vector<float> widths;          // their widths, twips
        std::vector<std::wstring> buttons;  // the captions of the visible faces, left to right
        std::vector<float> lefts;           // their lefts
        float client_w = 0, client_h = 0;   // client size, twips
        win32::RECT rect{};                 // the window, pixels
        bool flags = false;                 // busy and message flags raised while it was up
    };

    // Start-up is complete: messages come in the add-in's own window, which `act` answers when it
    // waits for the user (what it showed is kept in `seen`). Once only; End_Box ends the watch.
    void On_Box(std::function<void(Frm_MsgBox&)> act) {
        Mod_Main::MMn_RdyFlg = true;
        box_done_ = false;
        win32::sim::Set_Idle_Handler([this, act = std::move(act)] {
            if (box_done_) return false;
            box_done_ = true;
            auto& f = forms::Instance<Frm_MsgBox>();
            Read(f);
            win32::sim::Set_Auto_Pump(false);
            act(f);
            // Something for the modal loop to take, also when the action posted nothing.
            win32::PostMessageA(Mod_Main::MMn_VBIWHd, win32::WM_NULL, 0, 0);
            win32::sim::Set_Auto_Pump(true);
            return true;
        });
    }
    void End_Box() {
        win32::sim::Set_Idle_Handler(nullptr);
        // The user lets go of the modifier keys after the box closed: the releases typed into the box
        // went with its window.
        for (win32::BYTE vk : {win32::VK_CONTROL, win32::VK_MENU, win32::VK_SHIFT})
            if (win32::GetKeyState(vk) < 0) win32::sim::Key_Up(vk);
    }
    bool Box_Shown() const { return box_done_; }

    // Shows a message in the add-in's own window and lets `act` answer it; the result code.
    long Ask(const std::wstring& text, long icon, long buttons, const std::function<void(Frm_MsgBox&)>& act,
             forms::Form* owner = nullptr) {
        On_Box(act);
        const long r = Mod_Service::Srv_Dsp_Msg(text, icon, buttons, 0, owner);
        End_Box();
        return r;
    }

    // The face of the button of the message window, by index.
    static forms::PictureBox& Face(Frm_MsgBox& f, int i) {
        return f.Ctl<forms::PictureBox>(L"IB_FBt_Buttun_" + std::to_wstring(i));
    }
    static void Click_Face(Frm_MsgBox& f, int i) { win32::sim::Click(Face(f, i).hWnd(), 3, 3); }

    Msg_Seen seen;

private:
    bool box_done_ = false;
    void Read(Frm_MsgBox& f) {
        seen = {};
        for (forms::Control* c : f.Array(L"FLb_Msg")) {
            auto* l = static_cast<forms::Label*>(c);
            seen.lines.push_back(l->Caption());
            seen.tops.push_back(l->Top());
            seen.widths.push_back(l->Width());
        }
        std::vector<std::pair<float, std::wstring>> faces;
        for (const auto& c : f.All_Controls())
            if (c->Name().starts_with(L"IB_") && c->Visible())
                faces.emplace_back(c->Left(), f.Ctl<forms::Label>(L"LB_" + c->Name().substr(3)).Caption());
        std::sort(faces.begin(), faces.end());
        for (auto& [l, cap] : faces) seen.lefts.push_back(l), seen.buttons.push_back(cap);
        seen.client_w = f.ScaleWidth();
        seen.client_h = f.ScaleHeight();
        win32::GetWindowRect(f.hWnd(), &seen.rect);
        seen.flags = Mod_Main::MMn_BsyFlg && Mod_Main::MMn_MsgFlg;
    }
};

}  // namespace qt
