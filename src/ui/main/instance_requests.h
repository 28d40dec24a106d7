#pragma once
// The running program's side of orvikctl's requests. Each is carried out as
// the window's own commands would: an import as the Import button and Apply,
// a profile switch as a profile button and Apply; the window shows the result
// and the answer says how the write went.
namespace orvik {

class Application;
class TForm1;

// Puts one handler per request kind (and the busy test) into the
// application's instance handlers.
void InstallInstanceRequests(TForm1& form, Application& app);

}  // namespace orvik
