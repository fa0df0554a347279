#pragma once
// The XML editor's pictures: toolbar buttons by key and the four tree images, drawn as the
// components' tiles.
#include <QIcon>
#include <QString>

namespace mathtools {

// "NewFile", "OpenFile", "SaveFile", "TagAdd", "TagEdit", "TagDel", "AttributeAdd",
// "AttributeEdit", "AttributeDel".
QIcon XmlToolIcon(const QString& key);
// 1 the document, 2 a tag, 3 a tag with child tags, 4 a text.
QIcon XmlTreeIcon(int image);

}  // namespace mathtools
