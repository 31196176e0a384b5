import QtQuick
import Lumora.DesignSystem
import Lumora.Components

// The picker open on a long list, its current value far down: the list shows it, with room to
// scroll up to the first option.
Rectangle {
    id: page
    color: Theme.background
    implicitHeight: 520

    TasksScopePicker {
        id: picker
        objectName: "category"
        x: 16
        y: 16
        width: 320
        title: "分类"
        selection: "c18"
        options: {
            const list = [{ id: "", label: "其他" }];
            for (let i = 1; i < 30; ++i)
                list.push({ id: "c" + i, label: "分类 " + i });
            return list;
        }
    }

    function findByName(item: Item, name: string): Item {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // Opens once the page is in its window, where the popup finds its overlay.
    Timer {
        running: true
        interval: 0
        onTriggered: (page.findByName(picker, "category.picker") as LMPicker).popup.open()
    }
}
