// Module state reset: every module that keeps state at namespace scope registers one function that
// puts it back to its load-time values. Tests call Reset_All_State() before each case.
#pragma once

namespace vb {

using Reset_Fn = void (*)();

// Define one at namespace scope in the module's .cpp:
//   static vb::State_Reset reg_(L"Mod_Ref", &Mod_Ref::Rst_Mod_Sta);
// A registration lasts as long as its object: a library unloaded (an add-in the editor lets go)
// takes its resets with it, so no later reset calls into code that is gone.
struct State_Reset {
    State_Reset(const wchar_t* name, Reset_Fn fn);
    ~State_Reset();
    State_Reset(const State_Reset&) = delete;
    State_Reset& operator=(const State_Reset&) = delete;

private:
    Reset_Fn fn_;
};

// Calls every registered reset function, in reverse order of registration. Each module's state is one
// struct with default member initialisers, reset by assignment (`g = State{};`), so that the values
// at load and after a reset cannot differ.
void Reset_All_State();

}  // namespace vb
