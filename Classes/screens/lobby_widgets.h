// Widgets of the co-op lobby, its name keyboard and stage select, and of the two co-op
// screens nothing switches to. Built once with the scene; an entry never built stays null.
#pragma once

namespace eng { class Sprite; class LabelBMFont; class EditBox; }

// Room waiting screen and online title.
extern eng::LabelBMFont* txtUser[4];
extern eng::LabelBMFont* txtRoomID;
extern eng::Sprite* btnQuitRoom;
extern eng::Sprite* btnTitle;
// Name keyboard.
extern eng::Sprite* imgKeyboardBG;
extern eng::EditBox* editName;
extern eng::LabelBMFont* txtInputName;
// Lobby.
extern eng::Sprite* btnQuitLobby;
extern eng::Sprite* btnNewGame;
extern eng::Sprite* imgCharLobby;
extern eng::Sprite* btnLobbyName;
extern eng::LabelBMFont* txtNameLobby;
extern eng::Sprite* btnDiffLobby[4];
extern eng::Sprite* btnSvr[4];
// Co-op stage select, indexed by stage id.
constexpr int kCoopStageSlots = 30;
extern eng::Sprite* btnBackMapSelect;
extern eng::Sprite* btnMapSelect[kCoopStageSlots];
extern eng::LabelBMFont* txtMapSelect[kCoopStageSlots];

// The longest online name; longer ones are cut.
constexpr int kOnlineNameMax = 12;
