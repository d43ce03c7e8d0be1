#pragma once
// `Maprocom`: one compressible foundation layer (CurrentItem): its material,
// initial thickness and number of sub-layers. Shown once per layer; after the
// last one the sequence goes on to `Mapricom`.

#include <memory>
#include <string>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign MaprocomDesign(data::ProblemData& pd);
// "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. " and the layer number.
std::string MaprocomCaption(int layer);

std::unique_ptr<forms::Window> MakeMaprocom(AppContext& ctx);

}  // namespace screens
