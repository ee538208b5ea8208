// A small add-in library for the tests of the editor's add-in connection. It notes every connection
// event in the editor's message list, adds a Tools-menu button while connected, and that button
// disconnects the add-in from inside its own click handler, as an add-in that unloads itself does.
#include <string>

#include "platform/vbe/Vbe.h"

namespace {

constexpr wchar_t k_ProgId[] = L"QuilletTest.Connect";
constexpr wchar_t k_ClsId[] = L"{0E4C7F21-9A53-4B8E-A1D6-3F2B8C9E7A10}";

class Test_Connect : public vbe::IDTExtensibility2 {
public:
    void OnConnection(const std::shared_ptr<vbe::VBE>& app, vbe::ext_ConnectMode mode,
                      const std::shared_ptr<vbe::AddIn>& inst) override {
        vbe_ = app;
        inst_ = inst;
        Note(L"OnConnection " + std::to_wstring(mode) + L" " + inst->ProgId());
        auto tools = app->CommandBars()->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"ﾂｰﾙ(&T)");
        button_ = tools->Controls()->Add(vbe::msoControlButton, 1, 1, true);
        button_->Set_Caption(L"Test Unload");
        events_ = app->Events()->CommandBarEvents(button_);
        events_->Set_Click([this](const std::shared_ptr<vbe::CommandBarControl>&, bool&, bool&) {
            Note(L"Click");
            if (auto i = inst_.lock()) i->Set_Connect(false);
            Note(L"Click done");
        });
    }
    void OnBeginShutdown() override { Note(L"OnBeginShutdown"); }
    void OnDisconnection(vbe::ext_DisconnectMode mode) override {
        Note(L"OnDisconnection " + std::to_wstring(mode));
        if (button_ && !button_->Deleted()) button_->Delete();
        vbe_.reset();
    }

private:
    void Note(const std::wstring& s) {
        if (vbe_) vbe_->Messages().push_back(L"test-addin: " + s);
    }
    std::shared_ptr<vbe::VBE> vbe_;
    std::weak_ptr<vbe::AddIn> inst_;
    std::shared_ptr<vbe::CommandBarControl> button_;
    std::shared_ptr<vbe::CommandBarEvents> events_;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) long DllGetClassObject(const wchar_t* clsid, vbe::IDTExtensibility2** out) {
    if (!out) return vbe::hr::E_POINTER;
    *out = nullptr;
    if (!clsid || std::wstring(clsid) != k_ClsId) return vbe::hr::CLASS_E_CLASSNOTAVAILABLE;
    *out = new Test_Connect();
    return vbe::hr::S_OK;
}

__attribute__((visibility("default"))) long DllRegisterServer() {
    std::wstring self = vbe::Library_Path_Of(reinterpret_cast<const void*>(&DllRegisterServer));
    return vbe::Register_Addin(k_ProgId, k_ClsId, self, L"Quillet test add-in", L"Quillet test add-in", 1);
}

__attribute__((visibility("default"))) long DllUnregisterServer() { return vbe::Unregister_Addin(k_ProgId, k_ClsId); }

}  // extern "C"
