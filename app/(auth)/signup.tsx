import { router } from 'expo-router';
import { useState } from 'react';
import { View } from 'react-native';
import type { ICountry } from 'react-native-international-phone-number';

import { AuthLayout } from '@/components/AuthLayout';
import PhoneField from '@/components/PhoneField';
import TextField from '@/components/TextField';
import { signUp } from '@/services/authActions';

export default function SignUpScreen() {
  const [numberText, setNumberText] = useState('');
  const [nameText, setNameText] = useState('');
  const [country, setCountry] = useState<ICountry | null>(null);

  return (
    <AuthLayout
      title="Fungura konti"
      subtitle="Shyiramo imyirondoro yawe"
      image={require('@/assets/images/background2.png')}
      primaryBtnTitle="Iyandike"
      secondaryBtnTitle="Injira"
      onNextPress={() => signUp(numberText, nameText, country, (route) => router.push(route))}
      onSkipPress={() => router.push('/(auth)')}
    >
      <View
        style={{
          flexDirection: 'row',
          alignItems: 'center',
          backgroundColor: 'white',
          padding: 8,
          borderRadius: 8,
          borderWidth: 1,
          borderColor: '#e2e8f0',
        }}
      >
        <PhoneField
          value={numberText}
          onChangeNumber={setNumberText}
          country={country}
          onChangeCountry={setCountry}
        />
      </View>
      <TextField
        label="Amazina yawe"
        placeholder="Amazina yawe"
        value={nameText}
        onChangeText={setNameText}
        style={{ color: 'black' }}
      />
    </AuthLayout>
  );
}
