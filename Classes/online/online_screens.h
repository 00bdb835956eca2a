// The sign-in page's per-step handler, its account boxes, and the invite page.
#pragma once

namespace eng { class Node; }

void doLoginPage();
void doInvite();
void setVisibleForBox(eng::Node* node, bool visible);
void showLoginBox();
void showRetryBox();
void hideRetryBox();
void showReplaceDataBox();
void hideReplace();
// Asks the server for the signed-in account's cloud save.
void loadServerData();
