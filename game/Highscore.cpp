#include "game/Hovedvindu.h"

namespace game {

void Hovedvindu::OnHighscore(wxCommandEvent&) {}

}  // namespace game
