// The add-in class the editor creates through the library's class factory (addin/Dll_Entry.cpp) and
// calls through its connection interface. One instance lives from connection to disconnection.
//
// The class is written in two files: Connect.cpp holds connection, start-up, shut-down and the failure
// report; Connect_Menu.cpp holds the command bars and the click handler of every control they bind.
#pragma once
#include <memory>

#include "platform/vbe/Addin.h"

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



    // ---- command bars and click handlers (Connect_Menu.cpp) -----------------------------------
    void Add_Menu();



private:
};
