#include "screens/vardelo_app.h"

#include "screens/mainmenu.h"
#include "screens/openfile.h"
#include "screens/remamenu.h"
#include "screens/vardelo.h"

namespace screens {

void RegisterVardeloScreens(AppContext& ctx) {
  RegisterScreen(ctx, "Vardelo", MakeVardelo);
  RegisterScreen(ctx, "Mainmenu", MakeMainmenu);
  RegisterScreen(ctx, "Remamenu", MakeRemamenu);
  RegisterScreen(ctx, "Openfile", MakeOpenfile);
}

}  // namespace screens
