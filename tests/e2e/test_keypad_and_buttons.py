"""The keyboard as an optician meets it on a desktop: the keypad's decimal key types the Dutch
decimal comma, and Enter on a focused push button presses it."""

# Tab stops from the first kind of slab-off to the push buttons.
TO_CLEAR = 10
GREY_COMMENT = "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"


def test_keypad_and_buttons(calculator, a11y, keys):
    # The keypad: 3, the decimal key, 5 (xdotool picks the keypad's number level itself).
    keys.key("Tab", "ctrl+a")
    keys.key("KP_3", "KP_Decimal", "KP_5")
    a11y.wait({"Sferische sterkte OD": "3,5"})

    # Enter on "Brilrecept wissen" clears the prescription.
    keys.key(*["Tab"] * (TO_CLEAR - 1))
    a11y.focused("Brilrecept wissen")
    keys.key("Return")
    a11y.wait({"Sferische sterkte OD": "0"})
    a11y.wait({"Commentaar": GREY_COMMENT}, enabled=False)
    # Enter on "Slab-off berekenen" calculates: the greyed result comes back.
    keys.key("Tab")
    a11y.focused("Slab-off berekenen")
    keys.key("Return")
    a11y.wait({"Slab-off OD": "0,0", "Slab-off OS": "0,0"}, enabled=True)
