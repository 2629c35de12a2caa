#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An element of the retained-mode UI: a named node with style classes and children. A parent
// owns its children; a child knows its parent weakly. Main thread only.
class RetainedElement : public std::enable_shared_from_this<RetainedElement> {
  public:
    explicit RetainedElement(std::string name = {}) : m_name(std::move(name)) {}
    virtual ~RetainedElement() = default;

    const std::string& name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // Style classes in the order added; adding one that is there already changes nothing.
    void AddToClassList(const std::string& className);
    void RemoveFromClassList(const std::string& className);
    bool ClassListContains(const std::string& className) const;
    const std::vector<std::string>& GetClasses() const { return m_classes; }

    // Appends a child; it leaves its former parent first. Adding null, itself or one of its own
    // ancestors changes nothing.
    void Add(const std::shared_ptr<RetainedElement>& child);
    void Remove(const std::shared_ptr<RetainedElement>& child);
    void RemoveFromHierarchy();
    std::shared_ptr<RetainedElement> parent() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<RetainedElement>>& Children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }

  private:
    std::string m_name;
    std::vector<std::string> m_classes;
    std::vector<std::shared_ptr<RetainedElement>> m_children;
    std::weak_ptr<RetainedElement> m_parent;
};

}  // namespace engine
