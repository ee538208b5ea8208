#include "addin/Connect.h"

Connect::Connect() = default;
Connect::~Connect() = default;

// PENDING(AddinInstance_OnConnection): the start-up sequence runs here.
void Connect::OnConnection(const std::shared_ptr<vbe::VBE>&, vbe::ext_ConnectMode, const std::shared_ptr<vbe::AddIn>&) {}

// PENDING(AddinInstance_OnDisconnection): bars, entries, forms and timers are removed and the files saved here.
void Connect::OnDisconnection(vbe::ext_DisconnectMode) {}

// PENDING(AddinInstance_OnBeginShutdown): the editor's shut-down is noted here.
void Connect::OnBeginShutdown() {}
