/*
 * Converts a data set between serialized protobuf bytes and a GameDataContainer in either
 * encoding. ToGameDataContainer parses the bytes and leaves the tables inside the message, while
 * ToEditorMadeContainer starts from that result and rebuilds the tables as plain rows. It does so
 * in two passes, because a link can name a row of a table that comes later. FromGameDataContainer
 * goes the other way and stores each link as a copy of the linked row, without that row's own
 * links.
 */
#include "data/table/GameDataBuffer.h"

#include "data/table/DataTypeElement.h"
#include "data/table/GameDataProto.pb.h"
#include "data/table/ListContainer.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Engine.h"

using namespace engine;
using namespace PlaneGameData;

namespace {

// The parentheses matter: with braces, the deduced vector would hold the two iterators instead of
// the elements.
template <class Field>
auto ToVector(const Field& field) {
    return std::vector(field.begin(), field.end());
}

template <class Field, class Items>
void Assign(Field* field, const Items& items) {
    field->Assign(items.begin(), items.end());
}

/// Keeps the keys in time order, and the first of two at one time.
Curve ReadCurve(const ProtoAnimationCurves& message) {
    Curve curve;
    for (const ProtoKeyFrame& frame : message.keyframearray()) {
        // The first key that is not earlier than the frame is both the possible duplicate and the
        // place to insert. Frames at 0, 1, 0.5 and 1 give keys at 0, 0.5 and 1, and the last frame
        // is dropped.
        const auto place = std::ranges::lower_bound(curve.keys, frame.time(), {}, &CurveKey::time);
        if (place != curve.keys.end() && place->time == frame.time()) continue;
        // The braces fill CurveKey by position, so this order has to follow its members.
        curve.keys.insert(place, {frame.time(), frame.value(), frame.intangent(), frame.outtangent(), frame.inweight(),
                                  frame.outweight(), frame.weightedmode(), frame.tangentmode()});
    }
    return curve;
}

void WriteCurve(const Curve& curve, ProtoAnimationCurves& message) {
    for (const CurveKey& key : curve.keys) {
        ProtoKeyFrame& frame = *message.add_keyframearray();
        frame.set_time(key.time);
        frame.set_value(key.value);
        frame.set_intangent(key.inTangent);
        frame.set_outtangent(key.outTangent);
        frame.set_tangentmode(key.tangentMode);
        frame.set_weightedmode(key.weighted);
        frame.set_inweight(key.inWeight);
        frame.set_outweight(key.outWeight);
    }
}

void WriteRow(const DataScriptBase& row, ProtoDataScriptBase& message) {
    // This copies the values of all slots, so the loop has to remove those that belong to an empty
    // one.
    message = GameDataBuffer::ToProtoDataScriptBase(row);
    for (const auto& slot : row.extraLinks) {
        if (const auto linked = slot.lock()) {
            *message.add_extralinks() = GameDataBuffer::ToProtoDataScriptBase(*linked);
        } else if (message.extralinks_size() < message.extravalues_size()) {
            // The number of links written so far is the position of this slot's values, as those
            // of earlier empty slots are already gone. With links A, empty, C and values v0, v1,
            // v2, the second slot deletes entry 1, and C then pairs with v2.
            message.mutable_extravalues()->DeleteSubrange(message.extralinks_size(), 1);
        }
    }
}

void WriteTable(const DataTypeElement& table, ProtoDataTypeElement& message) {
    message.set_dataname(table.dataName);
    message.set_exportname(table.exportName);
    for (const DataType type : table.types) message.add_types(static_cast<int>(type));
    Assign(message.mutable_typeexports(), table.typeExports);
    Assign(message.mutable_typenames(), table.typeNames);
    Assign(message.mutable_typepropertys(), table.typePropertys);
    for (const auto& row : table.gameDataElements) WriteRow(*row, *message.add_gamedataelements());
}

std::shared_ptr<DataTypeElement> ReadTable(const ProtoDataTypeElement& message, GameDataContainer& owner) {
    auto table = std::make_shared<DataTypeElement>();
    table->gameDataContainer = &owner;
    table->dataName = message.dataname();
    table->exportName = message.exportname();
    table->typeNames = ToVector(message.typenames());
    table->typeExports = ToVector(message.typeexports());
    table->typePropertys = ToVector(message.typepropertys());
    // A number outside the enum is kept as it is, and ParseCell passes over such a column.
    for (const int type : message.types()) table->types.push_back(static_cast<DataType>(type));
    // The table's number is the count of tables read before it, so the caller must append each
    // result before it reads the next.
    const int number = static_cast<int>(owner.gameDataElements.size());
    for (const ProtoDataScriptBase& row : message.gamedataelements()) {
        // Links are written with the number that the linked row gives, so a row that names another table would have
        // its links point there once the set is written out.
        if (row.typename_() != number) throw FormatError("a row of table " + table->dataName + " names another table");
        table->gameDataElements.push_back(GameDataBuffer::ToDataScriptBase(row));
        table->gameDataElements.back()->gameDataContainer = &owner;
    }
    return table;
}

/// A link to a row that does not exist becomes an empty slot.
void LinkRows(const ProtoDataTypeElement& message, DataTypeElement& table, const GameDataContainer& owner) {
    for (int row = 0; row < message.gamedataelements_size(); ++row) {
        for (const ProtoDataScriptBase& link : message.gamedataelements(row).extralinks()) {
            const DataTypeElement& target = *owner.gameDataElements.at(link.typename_());
            // Only the link's table number and name are used; the row itself comes from the target
            // table. A failed search still appends a slot, so that link i keeps matching entry i
            // of extraValues.
            const int linked = target.GetDataIndex(link.dataname());
            table.gameDataElements[row]->extraLinks.emplace_back(linked < 0 ? nullptr
                                                                            : target.gameDataElements[linked]);
        }
    }
}

}  // namespace

std::shared_ptr<GameDataContainer> GameDataBuffer::ToGameDataContainer() const {
    auto message = std::make_shared<ProtoGameDataContainer>();
    if (!message->ParseFromString(protoMemoryArray)) throw FormatError("the bytes are no data set");

    auto container = std::make_shared<GameDataContainer>();
    container->useProtoData = true;
    container->bOrvelGameData = message->borvelgamedata();
    container->SetAllAiNameArray(ToVector(message->ainames()));
    // Without a running engine AiAsset stays null, and the names in AI cells then give -1.
    if (Engine::Exists()) {
        container->AiAsset = Assets::Load<AiNameSource>(AIDataPath, AssetScope::BuiltIn());
        container->dataListTypes = Assets::Load<ListContainer>(DataListPath, AssetScope::BuiltIn());
    }
    // Curves are unpacked in both encodings, since GetGameDataAnimationCurve reads
    // AnimationCurves. Their order is kept because cells refer to a curve by its number.
    for (const ProtoAnimationCurves& curve : message->animationcurves()) container->AddAnimationCurve(ReadCurve(curve));
    container->protoGameDataContainer = std::move(message);
    return container;
}

std::shared_ptr<GameDataContainer> GameDataBuffer::ToEditorMadeContainer() const {
    auto container = ToGameDataContainer();
    // The local pointer keeps the message alive for both passes, while the container no longer
    // refers to it.
    const auto message = std::exchange(container->protoGameDataContainer, nullptr);
    container->useProtoData = false;
    for (const ProtoDataTypeElement& table : message->gamedataelements()) {
        container->gameDataElements.push_back(ReadTable(table, *container));
    }
    for (int table = 0; table < message->gamedataelements_size(); ++table) {
        LinkRows(message->gamedataelements(table), *container->gameDataElements[table], *container);
    }
    return container;
}

// The tables come from gameDataElements alone. The old bytes are replaced once the whole message
// is built.
void GameDataBuffer::FromGameDataContainer(const GameDataContainer& container) {
    ProtoGameDataContainer message;
    message.set_borvelgamedata(container.bOrvelGameData);
    Assign(message.mutable_ainames(), container.GetAllAiNameArray());
    for (const Curve& curve : container.AnimationCurves) WriteCurve(curve, *message.add_animationcurves());
    for (const auto& table : container.gameDataElements) WriteTable(*table, *message.add_gamedataelements());
    protoMemoryArray = message.SerializeAsString();
}

ProtoDataScriptBase GameDataBuffer::ToProtoDataScriptBase(const DataScriptBase& row) {
    ProtoDataScriptBase message;
    message.set_dataname(row.dataName);
    message.set_typename_(row.typeName);
    Assign(message.mutable_propertyvalue(), row.propertyValue);
    // A link without values still gets an entry, which keeps entry i tied to link i.
    for (const LinkValueContainer& values : row.extraValues) {
        Assign(message.add_extravalues()->mutable_valuelist(), values.valueList);
    }
    return message;
}

// The owner and the links stay unset here; ReadTable fills in the first and LinkRows the second.
std::shared_ptr<DataScriptBase> GameDataBuffer::ToDataScriptBase(const ProtoDataScriptBase& message) {
    auto row = std::make_shared<DataScriptBase>();
    row->dataName = message.dataname();
    row->typeName = message.typename_();
    row->propertyValue = ToVector(message.propertyvalue());
    for (const ProtoLinkValueContainer& values : message.extravalues()) {
        row->extraValues.push_back({ToVector(values.valuelist())});
    }
    return row;
}
