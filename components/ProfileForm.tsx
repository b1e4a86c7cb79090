import { useEffect, useRef, useState } from 'react';
import { ActivityIndicator, View } from 'react-native';

import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import TextField from '@/components/TextField';
import { tw } from '@/constants/tw';
import { showNotice } from '@/services/notice';

type Props = {
  name: string;
  phoneNumber: string;
  onUpdateProfile: (name: string, phoneNumber: string) => Promise<unknown>;
};

const label = [tw.textSm, tw.fontSemibold, tw.textBlack];

/** The editable name, the read-only number and "Emeza". */
export default function ProfileForm({ name, phoneNumber, onUpdateProfile }: Props) {
  const [nameField, setNameField] = useState('');
  const [phoneField, setPhoneField] = useState('');
  const [busy, setBusy] = useState(false);
  // Guards a second press that lands before the disabled button is drawn.
  const running = useRef(false);

  useEffect(() => {
    setNameField(name);
    setPhoneField(phoneNumber);
  }, [name, phoneNumber]);

  const confirm = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      if (nameField === '' || phoneField === '') {
        showNotice('Error', 'All fields are required.');
        return;
      }
      await onUpdateProfile(nameField, phoneField);
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  return (
    <View style={[tw.pX6, tw.pY6]}>
      <CustomText style={[...label, tw.mB2]}>Amazina</CustomText>
      <TextField
        placeholder="Amazina"
        label="Amazina"
        value={nameField}
        onChangeText={setNameField}
        style={[tw.bgWhite, tw.textBlack, tw.mB2]}
      />
      <CustomText style={[...label, tw.mY2]}>Nimero ya Telefone</CustomText>
      <TextField
        placeholder="Nimero ya Telefone"
        label="Nimero ya Telefone"
        value={phoneField}
        editable={false}
        style={[tw.bgGray200, tw.textGray700]}
      />
      <Button
        accessibilityRole="button"
        disabled={busy}
        onPress={confirm}
        style={[tw.wFull, tw.itemsCenter, tw.mT5, tw.bgPrimary, tw.pY3, tw.roundedLg]}
      >
        {busy ? (
          <ActivityIndicator testID="profile-busy" color="#ffffff" style={tw.textCenter} />
        ) : (
          <CustomText>Emeza</CustomText>
        )}
      </Button>
    </View>
  );
}
