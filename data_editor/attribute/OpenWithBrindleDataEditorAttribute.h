#pragma once
#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor {

// On a class: with true, assets of the class open in the data-editing tool. At most once per class.
class OpenWithBrindleDataEditorAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Class;

    explicit OpenWithBrindleDataEditorAttribute(bool openWithDataEditor)
        : m_openWithDataEditor(openWithDataEditor) {}

    bool openWithDataEditor() const { return m_openWithDataEditor; }

  private:
    bool m_openWithDataEditor;
};

}  // namespace BrindleCollections::DataEditor
