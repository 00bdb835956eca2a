// The application: the host's launch, background and foreground hooks land here.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance() { return shared_; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Runs the launch hook.
    int run() { return applicationDidFinishLaunching() ? 0 : 1; }

private:
    static Application* shared_;
};

} // namespace eng
