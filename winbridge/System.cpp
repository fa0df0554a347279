/*
 * Builds the child objects on demand and ties them to their System. The accessors go through
 * Child, which fills an empty slot with the given factory and renews the back-reference before
 * handing the object out. The System has to be owned by a shared_ptr for this, which Create
 * ensures.
 */
#include "winbridge/System.h"

namespace winbridge {

System::System(std::shared_ptr<Services> services) : services_(std::move(services)) {}

std::shared_ptr<System> System::Create(std::shared_ptr<Services> services) {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<System>(new System(std::move(services)));
}

// Left to the compiler, the members would go in reverse order of declaration, GUID first. The
// services outlive these resets, as members are destroyed after the body.
System::~System() {
    // Explicitly, in this order; a child still held elsewhere lives on.
    toolTips_.reset();
    trays_.reset();
    os_.reset();
    computer_.reset();
    user_.reset();
    window_.reset();
    project_.reset();
    guid_.reset();
}

template <class T, class Make>
std::shared_ptr<T> System::Child(std::shared_ptr<T>& slot, Make make) {
    if (!slot) slot = make();
    slot->SetSystem(shared_from_this());
    return slot;
}

std::shared_ptr<winbridge::ToolTips> System::ToolTips() {
    return Child(toolTips_, [] { return std::make_shared<winbridge::ToolTips>(); });
}

std::shared_ptr<winbridge::Trays> System::Trays() {
    return Child(trays_, [this] {
        // Runs only while the slot is empty, so one tray backend is requested per System.
        return std::make_shared<winbridge::Trays>(services_ ? services_->CreateTrayBackend() : nullptr);
    });
}

std::shared_ptr<winbridge::OS> System::OS() {
    return Child(os_, [] { return std::make_shared<winbridge::OS>(); });
}

std::shared_ptr<winbridge::Computer> System::Computer() {
    return Child(computer_, [] { return std::make_shared<winbridge::Computer>(); });
}

std::shared_ptr<winbridge::User> System::User() {
    return Child(user_, [] { return std::make_shared<winbridge::User>(); });
}

std::shared_ptr<winbridge::Window> System::Window() {
    return Child(window_, [] { return std::make_shared<winbridge::Window>(); });
}

std::shared_ptr<winbridge::Project> System::Project() {
    return Child(project_, [] { return std::make_shared<winbridge::Project>(); });
}

std::shared_ptr<winbridge::GUID> System::GUID() {
    return Child(guid_, [] { return std::make_shared<winbridge::GUID>(); });
}

}  // namespace winbridge
