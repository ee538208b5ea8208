#include "addin/Connect.h"

// PENDING(Add_Menu): the Tools entry, the code-window entries and the add-in's own bars are built here.
void Connect::Add_Menu() {}
