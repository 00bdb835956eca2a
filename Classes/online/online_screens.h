// Per-step handlers of the sign-in and invite pages, and the retry box.
#pragma once

void doLoginPage();
void doInvite();
void hideRetryBox();
