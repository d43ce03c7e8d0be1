/*
 * Holds the help texts as constant tables and finds the one that fits a control. A lookup starts
 * from the window's name, the control's name and its index, and turns to the button caption only
 * when the window has no entry of its own for that control. Notes that belong to a whole screen
 * are kept in a second, smaller table with its own lookup. Nothing here changes at run time, so
 * the pointers and views handed out stay valid for the whole run.
 */
#include "screens/help_texts.h"

#include <array>

namespace screens {

namespace {

// A note that several entries share: VARDELO converts no units.
#define KV_UNITS_NOTE                                                                       \
  "VARDELO converts no units: enter every value of the problem in one consistent system, "  \
  "for example feet, days and pounds per square foot (psf), with the unit weight of water " \
  "62.4 lb/ft\u00B3 (pcf), or metres, days and kilopascals, with 9.81 kN/m\u00B3."

// Each row gives window, control, element, title and text. The first two must match the names in
// the screen's design letter for letter, since a renamed control silently loses its entry and F1
// falls back to the general keys. Element -1 covers a control outside an array as well as a whole
// control array; 0 and up names one member. Window "*" marks a row found by caption, and its
// control column then holds that caption with the ampersand in place: "Cance&L" does not match
// "&Cancel".
constexpr std::array kEntries = std::to_array<HelpEntry>({
    // Buttons every screen shares, found by their caption.
    {"*", "&Continue", -1, "Continue",
     "Checks the values of this screen in order. The first value that fails is named in a "
     "message and nothing is stored; otherwise the values are stored in the problem and the "
     "next screen of the sequence is shown. Enter presses it."},
    {"*", "&Main Menu", -1, "Main Menu",
     "Stores the values of this screen and returns to the menu. When a value fails its check, "
     "you are asked \"Data is incorrect, 'Exit' anyway?.\": Yes returns without storing "
     "anything of this screen, No lets you correct it. Esc presses it."},
    {"*", "&Undo", -1, "Undo",
     "Shows again the values stored in the problem, throwing away what was typed on this "
     "screen since it was last stored."},
    {"*", "&Database", -1, "Database",
     "Opens the list of typical values shipped with VARDELO for this screen. Choosing a line "
     "and Continue copies its values into the problem; values typed here and not yet stored "
     "are lost."},
    {"*", "Cance&L", -1, "Cancel", "Goes back without changing anything. Esc presses it."},
    {"*", "&Exit", -1, "Exit",
     "Leaves VARDELO after asking whether you saved your data. Esc presses it."},
    {"Vardelo", "Command2", -1, "Exit",
     "Leaves VARDELO at once, without a question: no problem is open yet. Esc presses it."},

    // The message and input boxes any screen may show.
    {"MessageBox", "OK", -1, "OK",
     "Closes the message; you go on where you were, in the box the message is about when it "
     "names one. Enter or Esc presses it."},
    {"MessageBox", "Yes", -1, "Yes", "Answers the question above with yes. Enter presses it."},
    {"MessageBox", "No", -1, "No", "Answers the question above with no. Esc presses it."},
    {"InputBox", "Text", -1, "Answer",
     "Type what the question above asks for, for example the identification number of the "
     "material to erase; OK (Enter) takes it."},
    {"InputBox", "OK", -1, "OK", "Takes the answer typed in the box. Enter presses it."},
    {"InputBox", "Cancel", -1, "Cancel",
     "Gives an empty answer, which counts as 0: the erase question then erases a material "
     "never defined (identification number 0) if there is one, and otherwise asks again. Esc "
     "presses it."},

    // The start screen.
    {"Vardelo", "Option1", 0, "Create New Data File",
     "Starts an empty problem and opens the main menu; go through its items from the top to "
     "describe the problem, then save it as a KAVRO input data file (.KVI)."},
    {"Vardelo", "Option1", 1, "Edit Existing Data File",
     "Opens a KAVRO input data file in the file dialog and shows it in the main menu, where "
     "every screen can be changed. A restart data file opened here goes to the restart menu."},
    {"Vardelo", "Option1", 2, "Create New Restart Data File",
     "Starts empty restart data: the new dredged fill materials and layers added when a KAVRO "
     "run is continued from its continuation file."},
    {"Vardelo", "Option1", 3, "Edit Existing Restart Data File",
     "Opens a restart data file in the file dialog and shows it in the restart menu."},
    {"Vardelo", "Option1", 4, "Convert an Existing MERVALO Data File",
     "Reads a data file of the older MERVALO program and converts it to a KAVRO problem. "
     "MERVALO files have no numbers of sub-layers: check the layer screens before saving."},

    // The main menu.
    {"Mainmenu", "Option1", 0, "Problem Description",
     "The title of the problem, whether KAVRO simulates secondary compression, and whether it "
     "saves its output for a later restart. Leads on to the execution options."},
    {"Mainmenu", "Option1", 1, "Program Execution Data",
     "How much KAVRO prints: everything, only the conditions at the print times, or only the "
     "soil data and the initial conditions."},
    {"Mainmenu", "Option1", 2, "Number and Properties of Materials",
     "How many compressible foundation and dredged fill materials there are, then for each "
     "one its identification, specific gravity, secondary compression ratios and its curve of "
     "void ratio, effective stress and permeability."},
    {"Mainmenu", "Option1", 3, "Compressible Foundation Layers",
     "The number of compressible foundation layers, then for each its material, initial "
     "thickness and sub-layers. Needs every foundation material defined first."},
    {"Mainmenu", "Option1", 4, "Incompressible Foundation Material Properties",
     "The drainage boundary below the compressible foundation: its void ratio, permeability "
     "and drainage path, the elevations, the unit weight of water and the pore pressure at "
     "which secondary compression starts."},
    {"Mainmenu", "Option1", 5, "Properties of First Dredged Fill Layer",
     "The first dredged fill layer: thickness, when and in which month desiccation starts, the "
     "print option, then its material, initial void ratio and sub-layers. Needs every dredged "
     "fill material defined first."},
    {"Mainmenu", "Option1", 6, "Print Times and New Dredged Fill Layers",
     "The number of print times, then for each its time, the new fill placed then (if any) "
     "and the print option."},
    {"Mainmenu", "Option1", 7, "Desiccation Properties of Dredged Fill",
     "The desiccation limit, shrinkage limit and drying depth of the dredged fill, which can "
     "be taken from the desiccation database."},
    {"Mainmenu", "Option1", 8, "Evaporation and Precipitation Data",
     "The monthly pan evaporation and rainfall of the site, which can be taken from the "
     "climate database."},
    {"Mainmenu", "Option1", 9, "Dredged Fill and Placement Area Desiccation Parameters",
     "Evaporation efficiency, degree of saturation at the desiccation limit, time periods per "
     "month and surface drainage efficiency."},
    {"Mainmenu", "Option1", 10, "Save Data File and Remain in VARDELO",
     "Checks the whole problem for completeness and saves it as a KAVRO input data file "
     "through the file dialog. An incomplete problem is not saved; the message names the "
     "first missing or incorrect value, the menu item and the screen that hold it."},
    {"Mainmenu", "Option1", 11, "Save Data File and Exit to DOS",
     "Saves as the item above, then ends VARDELO."},
    {"Mainmenu", "Option1", 12, "Restart Interactive Data Program",
     "Returns to the start screen and discards the problem in memory. With changes not yet "
     "saved it asks first; No keeps the menu."},
    {"Mainmenu", "Option1", 13, "Shell to DOS",
     "Starts the command shell; type exit to come back to VARDELO with the problem as it "
     "was."},
    {"Mainmenu", "Command1", -1, "Continue",
     "Carries out the selected item. The arrow keys move the selection. F1 on an item tells "
     "what it leads to."},

    // The restart menu.
    {"Remamenu", "Option1", 0, "Problem Description",
     "The title of the restart data and whether KAVRO saves its output again for a later "
     "restart."},
    {"Remamenu", "Option1", 1, "Number of New Dredged Fill Materials",
     "How many new dredged fill materials the continued run adds, then each material's "
     "properties and curve, and the number of new fill layers."},
    {"Remamenu", "Option1", 2, "Print Times and New Dredged Fill Layers",
     "The new fill layers of the continued run, each with its print time."},
    {"Remamenu", "Option1", 3, "Save Data File and Remain in VARDELO",
     "Saves the restart data file through the file dialog."},
    {"Remamenu", "Option1", 4, "Save Data File and Exit to DOS",
     "Saves the restart data file, then ends VARDELO."},
    {"Remamenu", "Option1", 5, "Restart Interactive Data Program",
     "Returns to the start screen and discards the restart data in memory. With changes not "
     "yet saved it asks first; No keeps the menu."},
    {"Remamenu", "Option1", 6, "Shell to DOS",
     "Starts the command shell; type exit to come back to VARDELO."},
    {"Remamenu", "Command1", -1, "Continue", "Carries out the selected item."},

    // The file dialog.
    {"Openfile", "Filename", -1, "File Name",
     "The name of the file to open or save, or a pattern such as *.KVI that lists the files "
     "it matches. A name with a folder (runs/A.KVI) or an absolute path is taken as typed. "
     "Continue opens or saves it."},
    {"Openfile", "File1", -1, "Files",
     "The files of the current folder that match the pattern. Choosing one puts its name in "
     "the File Name box."},
    {"Openfile", "Dir1", -1, "Directories",
     "The folders above and below the current one. Choose one and press Continue (or Enter "
     "again) to enter it."},
    {"Openfile", "Drive1", -1, "Drives",
     "The starting points of the file system: the root folder (/), your home folder (~) and "
     "the removable media mounted for you. Choosing one shows its folders; one that cannot be "
     "read is named in a message and the choice goes back."},
    {"Openfile", "Command2", -1, "Cancel",
     "Closes the dialog without opening or saving anything. Cancel on the open and convert "
     "dialogs returns to the start screen, on the save dialogs to the menu with the problem "
     "as it was. Esc presses it."},
    {"Openfile", "Command1", -1, "Continue",
     "Opens, saves or converts the named file, or enters the chosen folder."},

    // Problem description and execution options.
    {"Probinfo", "Text1", -1, "Problem Description",
     "A title for the problem, written at the top of the data file and of KAVRO's output. "
     "It cannot contain an apostrophe, which delimits the title in the file."},
    {"Probinfo", "Option1", 0, "Do not Simulate Secondary Compression",
     "KAVRO computes primary consolidation only. Leaving the screen sets Ca/Cc to 0.04 and "
     "Cr/Cc to 0.15 for every material and the pore pressure at which secondary compression "
     "starts to 0."},
    {"Probinfo", "Option1", 1, "Simulate Secondary Compression",
     "KAVRO also computes secondary compression (creep) from each material's Ca/Cc. Enter "
     "the ratios on the material screens and the starting pore pressure on the "
     "incompressible foundation screen; while that pressure is 0 the option shows off again."},
    {"Probinfo", "Option2", 0, "Do Not Save Output in Continuation File",
     "KAVRO writes no continuation file: the run cannot be continued later with restart "
     "data."},
    {"Probinfo", "Option2", 1, "Save Output in Continuation File",
     "KAVRO saves its final state in a continuation file, so that the run can be continued "
     "later with restart data adding new dredged fill."},
    {"Execdata", "Option1", 0, "Complete execution, full printing",
     "KAVRO runs the whole simulation and prints the soil data, the initial conditions and "
     "the conditions at every print time."},
    {"Execdata", "Option1", 1, "Complete execution, current conditions only",
     "KAVRO runs the whole simulation and prints only the conditions at the print times."},
    {"Execdata", "Option1", 2, "Terminate after the initial conditions",
     "KAVRO prints the soil data and the initial conditions and stops: a quick way to check "
     "the data before a long run."},

    // Material inventory.
    {"NTMaterial", "Text1", -1, "Compressible Foundation Materials",
     "How many different materials make up the compressible foundation (0 when there is "
     "none). A whole number, 0 or more; at most 30 materials in all.\n\nEach material gets a "
     "properties screen and a curve next. Lowering the number asks, by identification number, "
     "which materials to erase; 0 erases every foundation material without asking and "
     "removes the foundation layers."},
    {"NTMaterial", "Text2", -1, "Dredged Fill Materials",
     "How many different materials are placed as dredged fill. A whole number greater than "
     "0; at most 30 materials in all. Lowering the number asks which materials to erase."},
    {"Maproper", "Text1", -1, "Material Identification Number",
     "A whole number greater than 0 that names this material; the layers refer to it. It "
     "must differ from the numbers of the other materials."},
    {"Maproper", "Text2", -1, "Specific Gravity of Solids",
     "Density of the soil grains over that of water; the screen needs a value greater than 0. "
     "Typically 2.60 to 2.80 for mineral soils (2.65 sand, 2.70 to 2.75 clay), down to about 2.0 "
     "for organic soils and peat."},
    {"Maproper", "Text3", -1, "Ca/Cc",
     "Secondary compression index over compression index (C\u03B1/Cc), used only when "
     "secondary compression is simulated (otherwise fixed at 0.04). Typically 0.03 to 0.05 for "
     "inorganic "
     "clays and silts, up to about 0.08 for organic soils and peat."},
    {"Maproper", "Text4", -1, "Cr/Cc",
     "Recompression (unloading) index over compression index, used only when secondary "
     "compression is simulated (otherwise fixed at 0.15). Typically 0.1 to 0.2."},

    // Material property tables.
    {"Properti", "Text1", -1, "Void Ratio",
     "Void ratio of point n of the material's curve: the volume of the voids over the volume "
     "of the solids, greater than 0 for any soil (the table refuses only negative values). The "
     "points describe the relation of void ratio, effective stress and permeability, from the "
     "loosest state (highest void ratio, lowest stress) down; a point with all three values 0 "
     "ends the curve. Dredged clays start near 5 to 8 at the lowest stress.\n\nF5 shows the "
     "curve as typed."},
    {"Properti", "Text2", -1, "Effective Stress",
     "Effective stress at which the soil has this void ratio, 0 or more, in the stress unit "
     "of the whole problem (" KV_UNITS_NOTE ") It must rise as the void ratio falls. The "
     "database curves run from 0.01 to 1000 psf (about 0.0005 to 50 kPa); a compressible "
     "foundation clay carries 10,000 psf (about 500 kPa) and more, so its curve reaches "
     "that far.\n\nF5 shows the curve as typed."},
    {"Properti", "Text3", -1, "Permeability",
     "Coefficient of permeability at this void ratio, 0 or more, in length per time period "
     "(for example feet per day). It falls with the void ratio; typically 1E-06 to 1E-02 "
     "ft/day (3E-07 to 3E-03 m/day, about 3.5E-12 to 3.5E-08 m/s) for dredged clays and "
     "silts.\n\nF5 shows the curve as typed."},
    {"Properti", "Text4", -1, "Void Ratio",
     "Void ratio of point n, as in the left half. F5 shows the curve as typed."},
    {"Properti", "Text5", -1, "Effective Stress",
     "Effective stress of point n, as in the left half. F5 shows the curve as typed."},
    {"Properti", "Text6", -1, "Permeability",
     "Permeability of point n, as in the left half. F5 shows the curve as typed."},
    {"Propert2", "Text1", -1, "Void Ratio",
     "Void ratio of points 31 to 60, as on the first page. F5 shows the curve as typed."},
    {"Propert2", "Text2", -1, "Effective Stress",
     "Effective stress of points 31 to 60, as on the first page. F5 shows the curve as typed."},
    {"Propert2", "Text3", -1, "Permeability",
     "Permeability of points 31 to 60, as on the first page. F5 shows the curve as typed."},
    {"Propert2", "Text4", -1, "Void Ratio",
     "Void ratio of points 31 to 60, as on the first page. F5 shows the curve as typed."},
    {"Propert2", "Text5", -1, "Effective Stress",
     "Effective stress of points 31 to 60, as on the first page. F5 shows the curve as typed."},
    {"Propert2", "Text6", -1, "Permeability",
     "Permeability of points 31 to 60, as on the first page. F5 shows the curve as typed."},
    {"Propload", "List1", -1, "Material Database",
     "Typical curves of Maproper.dat. Ours are modelled from the liquid limit with Cc = "
     "0.009 (LL - 10), the relation for undisturbed normally consolidated clay, chosen because "
     "it errs on the side of more settlement: remoulded dredged material is usually nearer "
     "0.007 (LL - 10). The permeability falls with the void ratio. Continue copies the chosen "
     "curve over the material's points. F5 shows the highlighted curve."},

    // Foundation layers.
    {"Ncfounda", "Text1", -1, "Number of Compressible Foundation Layers",
     "How many layers make up the compressible foundation, from 0 to 100. One layer screen "
     "follows for each layer, in the order they are written to the data file."},
    {"Maprocom", "Text2", -1, "Material Identification Number",
     "The identification number of one of the compressible foundation materials; a whole "
     "number greater than 0."},
    {"Maprocom", "Text1", -1, "Initial Thickness of Layer",
     "Thickness of the layer before any fill is placed, greater than 0, in the length unit "
     "of the problem."},
    {"Maprocom", "Text3", -1, "Number of Sub-Layers",
     "Into how many computing sub-layers KAVRO divides the layer; a whole number greater than "
     "0, 4 to 10 recommended. More sub-layers give a finer profile and a longer run."},
    {"Mapricom", "Text1", -1, "Void Ratio",
     "Void ratio (volume of voids over volume of solids) of the incompressible foundation "
     "below the compressible layers, greater than 0. With the permeability it sets how freely "
     "the bottom drains."},
    {"Mapricom", "Text2", -1, "Permeability",
     "Permeability of the incompressible foundation, greater than 0, in length per time "
     "period (the unit of the material curves)."},
    {"Mapricom", "Text3", -1, "Length of Drainage Path",
     "How far water travels through the incompressible foundation to drain, greater than 0, "
     "in the length unit of the problem."},
    {"Mapricom", "Text4", -1, "Elevation at the Top of Incompressible Foundation",
     "Elevation of the top of the incompressible foundation, which is the base of the "
     "compressible foundation, in the length unit of the problem. May be 0 or negative; not "
     "checked."},
    {"Mapricom", "Text5", -1, "Elevation of External Water Table",
     "Elevation of the water table outside the placement area, on the same datum. Not "
     "checked."},
    {"Mapricom", "Text6", -1, "Unit Weight of Water", "Greater than 0. " KV_UNITS_NOTE},
    {"Mapricom", "Text7", -1, "Pore Pressure at which Secondary Compression Starts",
     "Excess pore-water pressure below which secondary compression begins in any material, 0 "
     "or more, in the stress unit of the problem: a small pressure at which primary "
     "consolidation is nearly over, typically a few psf (for example 5 psf, about 0.25 kPa). A "
     "value other than 0 switches the simulation of secondary compression on; the box is "
     "disabled when it is off."},

    // First dredged fill layer.
    {"Fdrefill", "Text1", -1, "Initial Thickness of First Dredged Fill Layer",
     "Thickness of the first lift as placed, greater than 0, in the length unit of the "
     "problem."},
    {"Fdrefill", "Text2", -1, "Time Periods at which Desiccation Starts",
     "After how many time periods (days) drying of the surface begins, a whole number "
     "greater than 0, usually when the ponded water has been drained off."},
    {"Fdrefill", "Text3", -1, "Month at which Desiccation Starts",
     "The calendar month of that time, 1 (January) to 12; it places the run in the climate "
     "data's year."},
    {"Fdrefill", "Option1", -1, "Print Option",
     "What KAVRO prints for the first layer: the void ratio, stress and pore pressure "
     "profile, only the void ratio profile, or no profile."},
    {"Fdrfill2", "Text2", -1, "Material Identification Number",
     "The identification number of one of the dredged fill materials."},
    {"Fdrfill2", "Text1", -1, "Initial Void Ratio of Dredged Fill",
     "Void ratio (volume of voids over volume of solids) of the fill as placed, greater than "
     "0 for any soil; it should lie on the material's curve, usually near its highest void "
     "ratio."},
    {"Fdrfill2", "Text3", -1, "Number of Sub-Layers",
     "Into how many computing sub-layers the lift is divided; a whole number greater than 0, "
     "4 to 10 recommended."},

    // Print times and new layers.
    {"Numbpt", "Text1", -1, "Total Number of Print Times",
     "At how many times KAVRO prints the conditions, 1 to 99. One screen follows for each "
     "print time; new fill can be placed at any of them."},
    {"DredgeFillPT", "Text1", -1, "Time of the Print",
     "Time periods (days) after the first dredged fill layer was placed, a whole number "
     "greater than 0. Print times should increase from one screen to the next."},
    {"DredgeFillPT", "Text2", -1, "Initial Thickness of New Dredged Fill",
     "Thickness of a new lift placed at this time, 0 or more; 0 means no new fill. Greater "
     "than 0 opens a screen for the new fill's material, void ratio and sub-layers."},
    {"DredgeFillPT", "Text3", -1, "Time Periods at which Desiccation Starts",
     "After how many time periods from the first layer drying of the new lift begins; a "
     "whole number greater than 0. With no new fill at this print time (B is 0) it belongs to "
     "no layer, but the screen still needs it: the print time itself will do."},
    {"DredgeFillPT", "Text4", -1, "Month at which Desiccation Starts",
     "The calendar month of that time, 1 (January) to 12. With no new fill at this print time "
     "it belongs to no layer, but the screen still needs it: the print time's month will do."},
    {"DredgeFillPT", "Option1", -1, "Print Option",
     "What KAVRO prints at this time: the void ratio, stress and pore pressure profile, only "
     "the void ratio profile, or no profile."},
    {"Dfptime2", "Text2", -1, "Material Identification Number of New Fill",
     "The identification number of one of the dredged fill materials. In restart data any "
     "number is taken: the new fill may also be a material of the run being continued."},
    {"Dfptime2", "Text1", -1, "Initial Void Ratio of New Dredged Fill",
     "Void ratio (volume of voids over volume of solids) of the new lift as placed, greater "
     "than 0 for any soil; it should lie on the material's curve."},
    {"Dfptime2", "Text3", -1, "Number of Sub-Layers",
     "Into how many computing sub-layers the new lift is divided; a whole number greater "
     "than 0, 4 to 10 recommended."},

    // Restart data.
    {"Nndmtype", "Text1", -1, "Total Number of New Dredged Fill Materials",
     "How many new materials the continued run places, 0 to 30. Each gets a properties "
     "screen and a curve next."},
    {"Nndflaye", "Text1", -1, "Total Number of New Dredged Fill Layers",
     "How many new lifts the continued run places, 1 to 99. One print-time screen follows "
     "for each."},

    // Desiccation.
    {"Desication", "Text1", -1, "Desiccation Limit",
     "Void ratio at which first-stage drying (the fill shrinks while its surface stays "
     "saturated) ends and a crust begins to form; greater than 0 and above the shrinkage "
     "limit. Our database models it as 1.8 LL Gs / 100: about 2.4 for a fat clay at the "
     "liquid limit of 50 up to 7 at 140 (Gs 2.7)."},
    {"Desication", "Text2", -1, "Shrinkage Limit",
     "Void ratio below which drying causes no further shrinkage; greater than 0 and below the "
     "desiccation limit (the screen does not compare the two), typically 0.4 to 0.8."},
    {"Desication", "Text3", -1, "Maximum Depth of Second-Stage Drying",
     "How deep below the surface drying can reach the shrinkage limit, greater than 0, in the "
     "length unit of the problem; typically 1 to 3 ft (0.3 to 1 m)."},
    {"FDesication", "Text1", -1, "Maximum Evaporation Efficiency",
     "The share of the pan evaporation that the fill surface actually loses, as a decimal "
     "above 0 and at most 1; 1 means as efficient as a pan of water. The screen accepts any "
     "value above 0."},
    {"FDesication", "Text2", -1, "Degree of Saturation at Desiccation Limit",
     "As a decimal (0.9 for 90 %), above 0 and at most 1 (1 is saturated). The screen "
     "accepts any value above 0."},
    {"FDesication", "Text3", -1, "Time Periods (days) per Month",
     "How many of KAVRO's time periods make a month, so that the climate data apply; a whole "
     "number greater than 0, usually 30."},
    {"FDesication", "Text4", -1, "Surface Drainage Efficiency",
     "The share of the rainfall drained off the surface, as a decimal above 0 and at most 1; 1 "
     "for a well drained area. The screen accepts any value above 0."},
    {"FDesication", "Command1", -1, "Main Menu",
     "Stores the values of this screen and returns to the main menu. When a value fails its "
     "check, you are asked \"Data is incorrect, 'Exit' anyway?.\": Yes returns without storing "
     "anything of this screen, No lets you correct it. Enter presses it; this screen has no "
     "button for Esc."},
    {"Fdesload", "List1", -1, "Desiccation Database",
     "Typical desiccation parameters of FDESICAT.DAT by soil (ours are modelled from the "
     "liquid limit and plasticity index). Continue copies the chosen line's values."},

    // Climate.
    {"Anpreeva", "Text1", -1, "Class A Pan Evaporation Potential",
     "Evaporation from a standard Class A pan in this month, 0 or more, in the length unit of "
     "the problem per month: typically 0.1 to 0.8 ft (30 to 250 mm) a month."},
    {"Anpreeva", "Text2", -1, "Rainfall Expected",
     "Rainfall expected in this month, 0 or more, in the same unit as the evaporation."},
    {"Evapload", "List1", -1, "Climate Database",
     "Monthly pan evaporation and rainfall of EVAPRECI.DAT by site (ours model a yearly cycle "
     "for each type of climate). Continue copies the chosen site's 24 values."},
});

#undef KV_UNITS_NOTE

// The menus say where help is found; F1 works on every screen.
#define KV_HELP_KEY_NOTE                                                                    \
  "F1 on any item, box, option or button of VARDELO tells what it is or leads to; Esc or "  \
  "Enter closes the help and leaves the screen as it was. On the material tables F5 plots " \
  "the curve as typed."

// Pairs a window with the paragraph shown at the end of its help, whichever control has the focus.
// It is a separate table because the note depends on the screen alone; in the main table it would
// have to be repeated in the text of each menu item.
struct ScreenNoteEntry {
  // The window comes first, the note second. Both have the same type, so swapped values in a row
  // would compile and simply never match a window name. The views own no text and must point to
  // something that outlives them, as string literals do.
  std::string_view window, note;
};
// The three menus share one text, spliced in by the macro, so a change to it reaches them all. A
// window needs only one row, because the search stops at the first match. The array takes its size
// from the rows, so a new screen note needs no count to be adjusted.
constexpr std::array kScreenNotes = std::to_array<ScreenNoteEntry>({
    {"Vardelo", KV_HELP_KEY_NOTE},
    {"Mainmenu", KV_HELP_KEY_NOTE},
    {"Remamenu", KV_HELP_KEY_NOTE},
});

#undef KV_HELP_KEY_NOTE

}  // namespace

// Gives a view of the table itself, in table order and without a copy. The rows for window "*" are
// included, so a caller that goes through the entries by window has to expect that name, which
// belongs to no particular screen.
std::span<const HelpEntry> HelpEntries() { return kEntries; }

// Compares the name with the few rows in turn. For "Mainmenu" the second row matches and its note
// is returned; "Fdrefill" matches none and gives an empty view. InstallHelp tests for that empty
// result before it adds the blank line and the note, so a screen without a note gets no stray gap
// at the end of its help.
std::string_view ScreenNote(std::string_view window) {
  for (const ScreenNoteEntry& e : kScreenNotes)
    if (e.window == window) return e.note;
  // An empty view rather than an error: having no note is the normal case for a screen that is not
  // a menu.
  return {};
}

// Looks in three steps, from the most specific to the most general: the row for exactly this
// element, then the row for the whole array, then a shared row found by the caption. On
// "Mainmenu", Option1 with element 5 has a row of its own. On "Fdrefill", Option1 with element 2
// has none and gets the row with element -1, "Print Option". A button captioned "&Undo" on that
// screen has no row under its window and is found in the last step. The caption plays no part in
// the first two steps.
const HelpEntry* FindHelp(std::string_view window, std::string_view control, int element,
                          std::string_view caption) {
  // Remembers a row for the whole array while the search goes on, because a row for the exact
  // element may still follow. The result therefore does not depend on which of the two stands
  // first in the table.
  const HelpEntry* wholeArray = nullptr;
  // Goes through the window's own rows before any shared one is considered. This is what lets a
  // screen override a shared text: "Vardelo" describes its Command2 as leaving at once without a
  // question, and "FDesication" describes its Main Menu button as pressed by Enter. The shared
  // rows stand at the top of the table, so a single pass that took the first match of either kind
  // would hide both.
  for (const HelpEntry& e : kEntries) {
    // The views are compared by content, with upper and lower case distinct. Similar names are
    // different windows: "Properti" and "Propert2" each need rows of their own, as do "Fdrefill"
    // and "Fdrfill2".
    if (e.window != window || e.control != control) continue;
    // An exact match ends the search at once, so of two rows with the same window, control and
    // element only the first could be reached. A control outside an array has index -1 and finds
    // its row here, not through the whole-array case below.
    if (e.element == element) return &e;
    // Reached with -1 only when a numbered element was asked for. Properti's Text1 with element 1
    // is such a case: one row serves that whole column of boxes. The reverse does not hold: a
    // request with -1 never accepts a row written for a numbered element.
    if (e.element == -1) wholeArray = &e;
  }
  // Decided only after the full pass, when it is certain that no row names the element itself. It
  // still comes before the captions, so a window's own description wins over a shared one.
  if (wholeArray) return wholeArray;
  // A second pass for the buttons that many screens have in common. They are matched by caption
  // because the control name says nothing reliable here: Command1 is Continue on the main menu but
  // Main Menu on "FDesication".
  for (const HelpEntry& e : kEntries) {
    // The control column of a "*" row is compared with the caption, not with the control's name,
    // and the element is ignored. The ampersand counts as part of the text, so moving the
    // underlined letter of a button means changing this row too, or the button loses its shared
    // help. An empty caption matches nothing, as no shared row has an empty one.
    if (e.window == "*" && e.control == caption) return &e;
  }
  // No row fits. InstallHelp takes the null pointer as the sign to show the general keys under the
  // title "Keys", so a screen added without rows still answers F1.
  return nullptr;
}

}  // namespace screens
