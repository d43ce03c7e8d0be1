#include "screens/vardelo_app.h"

#include "screens/execdata.h"
#include "screens/mainmenu.h"
#include "screens/nndflaye.h"
#include "screens/nndmtype.h"
#include "screens/openfile.h"
#include "screens/probinfo.h"
#include "screens/remamenu.h"
#include "screens/vardelo.h"

namespace screens {

void RegisterVardeloScreens(AppContext& ctx) {
  RegisterScreen(ctx, "Vardelo", MakeVardelo);
  RegisterScreen(ctx, "Mainmenu", MakeMainmenu);
  RegisterScreen(ctx, "Remamenu", MakeRemamenu);
  RegisterScreen(ctx, "Openfile", MakeOpenfile);
  RegisterScreen(ctx, "Nndmtype", MakeNndmtype);
  RegisterScreen(ctx, "Nndflaye", MakeNndflaye);
  RegisterScreen(ctx, "Probinfo", MakeProbinfo);
  RegisterScreen(ctx, "Execdata", MakeExecdata);
}

}  // namespace screens
