#pragma once
// Wires the click events of the layout's 54 menu buttons to the handlers the screens have
// registered in TForm1::ButtonHandlers, once at start-up.

#include <array>
#include <string_view>

namespace rz {

class TForm1;

// The buttons in the order they are wired.
inline constexpr std::array<std::string_view, 54> kMenuButtons = {
    "b_mainmenu_startgame", "b_mainmenu_highscore", "b_mainmenu_options",
    "b_mainmenu_help",      "b_mainmenu_exit",      "b_mainmenu_presshere",
    "b_mainmenu_logo",      "b_exit_yes",           "b_exit_no",
    "b_help_back",          "b_help_previous",      "b_help_next",
    "b_highscore_back",     "b_highscore_clear",    "b_highscore_view",
    "b_highscore_easy",     "b_highscore_medium",   "b_highscore_hard",
    "b_clear_yes",          "b_clear_no",           "b_change_back",
    "b_change_delete",      "b_change_create",      "b_create_create",
    "b_delete_yes",         "b_delete_no",          "b_entername_create",
    "b_options_back",       "b_options_graphics",   "b_options_sound",
    "b_options_controls",   "b_sound_back",         "b_sound_musicmin",
    "b_sound_musicmax",     "b_sound_fxmax",        "b_sound_fxmin",
    "b_graphics_back",      "b_fullscreen",         "b_antialias",
    "b_controls_back",      "b_controls_default",   "b_exitmm_yes",
    "b_exitmm_no",          "b_yourscore_next",     "b_sendscore_yes",
    "b_sendscore_no",       "b_choosedif_back",     "b_choosedif_easy",
    "b_choosedif_medium",   "b_choosedif_hard",     "b_stagecomplete_next",
    "b_ycountry_next",      "b_zastavka_skip",      "b_zastavka_next",
};

// Throws std::runtime_error naming the layout file and the name when a button is missing from
// the layout, when a registered handler belongs to no menu button, or, with every handler
// required (the start-up), when a button has no handler. Without that (a test that installs
// only some screens), a button with no handler stays unwired.
void BindMenuButtons(TForm1& f, bool requireEveryHandler);

}  // namespace rz
