# Small builders for UI objects in scene files: a rect, an image, a label, a button, a panel. Scenes written
# with these stay readable and consistent in look (colours, sizes, shadows).

WHITE = [1, 1, 1, 1]
INK = [0.15, 0.2, 0.32, 1]
INK_SOFT = [0.3, 0.34, 0.42, 1]
PILL = [0, 0, 0, 0.38]
PANEL = [0.97, 0.97, 1, 1]
GREEN = [0.3, 0.78, 0.35, 1]
BLUE = [0.2, 0.55, 0.95, 1]
ORANGE = [1, 0.62, 0.15, 1]
RED = [0.9, 0.27, 0.25, 1]
GREY = [0.55, 0.58, 0.64, 1]
GOLD = [1, 0.8, 0.15, 1]

CENTER = [0.5, 0.5]
TOP_LEFT = [0, 1]
TOP = [0.5, 1]
TOP_RIGHT = [1, 1]
LEFT = [0, 0.5]
RIGHT = [1, 0.5]
BOTTOM_LEFT = [0, 0]
BOTTOM = [0.5, 0]
BOTTOM_RIGHT = [1, 0]


def rect(size=(100, 100), pos=(0, 0), anchor=CENTER, anchor_max=None, pivot=(0.5, 0.5)):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    return r


def fill_rect(inset=(0, 0, 0, 0)):
    """Stretches over the parent, with insets left, bottom, right, top."""
    l, b, r, t = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": [l, b], "offsetMax": [-r, -t]}


def obj(name, components=(), children=(), active=True, tag=None):
    o = {"name": name, "components": list(components), "children": list(children)}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def image(sprite=None, color=WHITE, sliced=False, raycast=True, **extra):
    comp = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        comp["sprite"] = "Sprites/" + sprite
    if sliced:
        comp["imageType"] = "Sliced"
    comp.update(extra)
    return comp


def label(text, size=28, color=WHITE, align="MiddleCenter", bold=True, wrap=False):
    """A label at `size`; a longer wording (another language's) shrinks it to fit its box, down to 70 per cent."""
    c = {"type": "Text", "text": text, "fontSize": size, "color": list(color), "alignment": align,
         "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False,
         "resizeTextForBestFit": True, "resizeTextMaxSize": size, "resizeTextMinSize": max(10, round(size * 0.7))}
    if not wrap:
        c["horizontalOverflow"] = "Overflow"
    return c


def shadow(distance=(0, -3), color=(0, 0, 0, 0.35)):
    return {"type": "Shadow", "effectDistance": list(distance), "effectColor": list(color)}


def call(target, method, args=(), component="GameManager"):
    c = {"target": target, "method": method, "args": list(args)}
    if component:
        c["component"] = component
    return c


def click_sound():
    return call("SoundManager", "PlayOnButtonSound", component="SoundManager")


def text_obj(name, text, size=28, color=WHITE, align="MiddleCenter", bold=True, wrap=False,
             size_rect=None, pos=(0, 0), anchor=CENTER, inset=None, active=True, shadow_on=False):
    comps = [fill_rect(inset or (0, 0, 0, 0)) if size_rect is None else rect(size_rect, pos, anchor),
             label(text, size, color, align, bold, wrap)]
    if shadow_on:
        comps.append(shadow((0, -2)))
    return obj(name, comps, active=active)


def icon(name, sprite, size, pos=(0, 0), anchor=CENTER, color=WHITE, active=True):
    return obj(name, [rect(size, pos, anchor), image(sprite, color, raycast=False)], active=active)


def shortcut(keys=(), pad=(), action=None):
    """Keys and gamepad buttons that press the button on the same object: those the player bound to `action`
    (an action of the controls screen, such as "Pause" or "MenuBack") and the fixed `keys` and `pad`."""
    s = {"type": "ButtonShortcut", "keys": list(keys), "buttons": list(pad)}
    if action:
        s["action"] = action
    return s


def button(name, text, on_click, size=(230, 84), pos=(0, 0), anchor=CENTER, color=GREEN, icon_sprite=None,
           font=30, active=True, sprite="Button", keys=(), pad=(), with_click=True, action=None):
    """with_click=False for buttons whose own operation plays the click (or must stay silent)."""
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, (44, 44), (-size[0] / 2 + 50, 4)))
        children.append(text_obj("Text", text, font, inset=(70, 4, 10, 0), shadow_on=True))
    elif text:
        children.append(text_obj("Text", text, font, inset=(10, 4, 10, 0), shadow_on=True))
    comps = [rect(size, pos, anchor), image(sprite, color, sliced=True),
             {"type": "Button", "onClick": ([click_sound()] if with_click else []) + list(on_click)
              if on_click is not None else []}]
    if keys or pad or action:
        comps.append(shortcut(keys, pad, action))
    return obj(name, comps, children, active=active)


def round_button(name, sprite, on_click, size=88, pos=(0, 0), anchor=CENTER, color=PILL, icon_color=WHITE,
                 active=True, with_click=True, keys=(), pad=(), action=None):
    calls = ([click_sound()] if with_click else []) + list(on_click)
    comps = [rect((size, size), pos, anchor), image("Circle", color), {"type": "Button", "onClick": calls}]
    if keys or pad or action:
        comps.append(shortcut(keys, pad, action))
    return obj(name, comps, [icon("Icon", sprite, (size * 0.55, size * 0.55), color=icon_color)], active=active)


def panel(name, size, children, pos=(0, 0), anchor=CENTER, color=PANEL, active=True, backdrop=True):
    """A centred card over a dimmed backdrop that also swallows touches."""
    card = obj("Card", [rect(size, pos, anchor), image("RoundedPanel", color, sliced=True), shadow((0, -6))],
               children)
    kids = [card]
    comps = [fill_rect()]
    if backdrop:
        comps.append(image(None, [0.02, 0.05, 0.1, 0.55]))
    return obj(name, comps, kids, active=active)


def title(text, y=-40, size=44, color=INK):
    return obj("Title", [rect((560, 60), (0, y), TOP), label(text, size, color)])


def canvas(name, children, sort=0, group=True):
    comps = [fill_rect(), {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
             {"type": "GraphicRaycaster"}, {"type": "Canvas", "sortingOrder": sort}]
    if group:
        comps.append({"type": "CanvasGroup"})
    return obj(name, comps, children)


def save_notice_canvas():
    """A banner over everything at the bottom of the screen, shown only while progress is not being saved (or
    after a damaged save was reset, or for a while after the last run crashed); it never takes a touch meant for
    the controls under it. The messages name files, so a long one shrinks to fit on its two lines."""
    name = "SaveNoticeCanvas"
    message = label("", 22, WHITE, wrap=True)
    message.update({"resizeTextForBestFit": True, "resizeTextMinSize": 12, "resizeTextMaxSize": 22})
    banner = obj("Banner", [rect((1100, 58), (0, 40), [0.5, 0], pivot=(0.5, 0)),
                            image("RoundedPanel", [0.55, 0.1, 0.08, 0.92], sliced=True, raycast=False)], [
        obj("Message", [fill_rect((24, 4, 24, 4)), message]),
    ], active=False)
    c = canvas(name, [banner], sort=50, group=False)
    c["components"].append({"type": "SaveStatusNotice", "banner": name + "/Banner",
                            "message": name + "/Banner/Message"})
    return c
