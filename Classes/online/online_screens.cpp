#include "online/online_screens.h"
#include "screens/screens.h"
#include "engine/sprite.h"

void doLoginPage() {}
void doInvite() {}

void hideRetryBox() {
    if (btnRetry) btnRetry->setVisible(false);
    if (btnRetryCancel) btnRetryCancel->setVisible(false);
}
