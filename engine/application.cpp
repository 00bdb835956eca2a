/*
 * Keeps the one live application reachable through getInstance(), from its construction until its
 * destructor clears the pointer.
 */
#include "engine/application.h"
#include "engine/log.h"

namespace eng {

Application* Application::shared_ = nullptr;

Application::Application() {
    GK_ASSERT(shared_ == nullptr, "");
    shared_ = this;
}

Application::~Application() {
    GK_ASSERT(shared_ == this, "");
    shared_ = nullptr;
}

} // namespace eng
