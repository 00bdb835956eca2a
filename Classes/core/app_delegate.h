// The application delegate: launch, background and foreground hooks.
#pragma once
#include "engine/application.h"

class AppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationNotification(const char* message, const char* data);
};
