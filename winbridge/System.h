#pragma once
// The root of the library's object tree: one object per service area, made on the first read
// and kept. Children point back to it without owning it, so a System ends when its client lets
// go of it; it then lets its children go in a fixed order (tooltips, tray icons, OS, computer,
// user, window, project, GUID).
#include <memory>

#include "winbridge/SystemInfo.h"
#include "winbridge/ToolTips.h"
#include "winbridge/Trays.h"
#include "winbridge/Window.h"
#include "winbridge/WindowObject.h"

namespace winbridge {

class System : public std::enable_shared_from_this<System> {
public:
    // Without services there are no tooltip windows and no notification area.
    static std::shared_ptr<System> Create(std::shared_ptr<Services> services = nullptr);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    std::shared_ptr<winbridge::ToolTips> ToolTips();
    std::shared_ptr<winbridge::Trays> Trays();
    std::shared_ptr<winbridge::OS> OS();
    std::shared_ptr<winbridge::Computer> Computer();
    std::shared_ptr<winbridge::User> User();
    std::shared_ptr<winbridge::Window> Window();
    std::shared_ptr<winbridge::Project> Project();
    std::shared_ptr<winbridge::GUID> GUID();

    Services* GetServices() const { return services_.get(); }

private:
    explicit System(std::shared_ptr<Services> services);
    template <class T, class Make>
    std::shared_ptr<T> Child(std::shared_ptr<T>& slot, Make make);

    std::shared_ptr<Services> services_;
    std::shared_ptr<winbridge::ToolTips> toolTips_;
    std::shared_ptr<winbridge::Trays> trays_;
    std::shared_ptr<winbridge::OS> os_;
    std::shared_ptr<winbridge::Computer> computer_;
    std::shared_ptr<winbridge::User> user_;
    std::shared_ptr<winbridge::Window> window_;
    std::shared_ptr<winbridge::Project> project_;
    std::shared_ptr<winbridge::GUID> guid_;
};

}  // namespace winbridge
